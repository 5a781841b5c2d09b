#pragma once
#include <QDialog>
#include <QTimer>

class QPlainTextEdit;

// The output of a run, read from its log file and kept up to date while it grows.
class RunLogView : public QDialog {
  Q_OBJECT

 public:
  RunLogView(const QString& logPath, QWidget* parent = nullptr);
  void reload();

 private:
  QString path_;
  qint64 shownSize_ = -1;
  QPlainTextEdit* text_ = nullptr;
  QTimer timer_;
};
