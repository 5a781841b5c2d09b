// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QWidget>

class QLabel;

// The window's two lines at the bottom: the files (transcript, recording), the counts
// (characters per turn, turns) and the last search and replace.
class Footer : public QWidget {
  Q_OBJECT
 public:
  explicit Footer(QWidget* parent = nullptr);

  void showFileMessage(const QString& text);
  void showRecordingMessage(const QString& text);
  void showCharsPerTurn(int chars);
  void showTurnCount(int turns);
  void showReplaceResult(const QString& message, const QString& turns);
  // Nothing about a transcript or a recording: the start state.
  void clearFiles();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* files_;
  QWidget* counts_;
  QWidget* replaced_;
  QLabel* transcript_;
  QLabel* recording_;
  QLabel* chars_;
  QLabel* turns_;
  QLabel* replaceMessage_;
  QLabel* replaceTurns_;
  bool divided_ = false;
};
