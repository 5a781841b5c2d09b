// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDialog>
#include <QTimer>

class QPlainTextEdit;

// The output of a run, read from its log files and kept up to date while they grow: one
// log for a run here, the output and error logs of every task for a Slurm job.
class RunLogView : public QDialog {
  Q_OBJECT

 public:
  RunLogView(const QStringList& logPaths, QWidget* parent = nullptr);
  void reload();

 private:
  QStringList paths_;
  qint64 shownSize_ = -1;
  QPlainTextEdit* text_ = nullptr;
  QTimer timer_;
};
