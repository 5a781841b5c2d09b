// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
#include <QWidget>

#include "generator/scriptComposition.h"

class QPlainTextEdit;

// The Batch-file page: the composed script, which the user may edit before saving, with
// the type and recordings it was composed for.
class ScriptView : public QWidget {
 public:
  explicit ScriptView(QWidget* parent);

  void showScript(const ComposedScript& composed);
  // The text with every character as typed, lines separated by "\n".
  QString text() const;
  // The text as it was saved, where saving changed it.
  void replaceText(const QString& text);
  // The type the text was composed for, whatever the selector shows now.
  ScriptType type() const { return type_; }
  // The recordings of the script, in run order.
  const QStringList& files() const { return files_; }

  void setFontSize(int points);

 private:
  ScriptType type_ = ScriptType::Cmd;
  QStringList files_;
  QPlainTextEdit* meWhisper = nullptr;
};
