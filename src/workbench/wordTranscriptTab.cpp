// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/wordTranscriptTab.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "exports/wordTranscript.h"
#include "subtitles/lineFile.h"
#include "workbench/widgetHelpers.h"

// Keeps one text view as both input and output of the Word transcript, so edits made there go into
// the next one.
WordTranscriptTab::WordTranscriptTab(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tiWord"));
  auto* column = new QVBoxLayout(this);
  meWord = named(new QPlainTextEdit(this), "meWord");
  meWord->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  laWordfile = named(new QLabel(tr("the Wordfile"), this), "laWordfile");
  column->addWidget(meWord);
  column->addWidget(laWordfile);
}

void WordTranscriptTab::showFaLines(const QStringList& lines) {
  meWord->setPlainText(lines.join(QLatin1Char('\n')));
  hasFaLines_ = true;
}

void WordTranscriptTab::writeWordTranscript(const QString& path) {
  QStringList made;
  {
    // The guard runs however this block is left, so an exception from makeWordTranscript still
    // shows the lines made before it.
    const auto show = qScopeGuard([&] { meWord->setPlainText(made.join(QLatin1Char('\n'))); });
    makeWordTranscript(meWord->toPlainText().split(QLatin1Char('\n')), path, made);
  }
  // An exception above skips this, so writeLines then never touches the file at path.
  writeLines(made, path);
  laWordfile->setText(tr("Saved as: %1").arg(path));
}
