// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The Word Transcription tab: the lines of the last FA export, which the user may edit,
// and the transcript for a word processor made from them.
class WordTranscriptTab : public QWidget {
  Q_OBJECT

 public:
  explicit WordTranscriptTab(QWidget* parent = nullptr);

  // Shows the lines an FA export wrote; from then on a Word transcript can be made.
  void showFaLines(const QStringList& lines);
  bool hasFaLines() const { return hasFaLines_; }
  // Makes the Word transcript from the lines shown and writes it to path; the view then
  // shows what was made (on a time that cannot be read, what was made so far). Throws
  // as makeWordTranscript and writeLines do.
  void writeWordTranscript(const QString& path);

 private:
  QPlainTextEdit* meWord = nullptr;
  QLabel* laWordfile = nullptr;
  bool hasFaLines_ = false;
};
