// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/scriptView.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "velomar/controlHelpers.h"

ScriptView::ScriptView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tiBatch"));
  auto* bv = new QVBoxLayout(this);
  meWhisper = named(new QPlainTextEdit(this), "meWhisper");
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  meWhisper->setFont(mono);
  meWhisper->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  bv->addWidget(meWhisper);
}

void ScriptView::showScript(const ComposedScript& c) {
  type_ = c.derived.type;
  files_ = c.files;
  meWhisper->setPlainText(c.lines.join(QLatin1Char('\n')));
  meWhisper->moveCursor(QTextCursor::Start);
}

QString ScriptView::text() const {
  // toPlainText() would turn a no-break space in a file name into a blank; the raw text
  // keeps every character and separates the lines with U+2029.
  QString text = meWhisper->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

void ScriptView::replaceText(const QString& text) {
  meWhisper->setPlainText(text);
}

void ScriptView::setFontSize(int points) {
  QFont f = meWhisper->font();
  f.setPointSize(points);
  meWhisper->setFont(f);
}
