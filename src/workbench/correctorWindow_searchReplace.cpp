// SPDX-License-Identifier: GPL-3.0-or-later
// "Search & Replace" over all turns, through its dialog.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUndoCommand>

#include "restructure/searchReplace.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"
#include "workbench/turnEditor.h"

// Runs one search and replace over the whole document in two stages: the click opens the dialog
// and returns at once, and the handler of its finished signal does the work. searchDialog_ stays
// set in between and keeps a second dialog from opening. The replacement is made inside
// changeDocument, and its count goes into the message and decides whether the turn text is shown
// again. The caret goes back to its old place, also after a cancel.
void CorrectorWindow::miZoekVervangClick() {
  if (!hasTranscript() || searchDialog_) return;
  QPlainTextEdit* memo = turnEditor_->transcription();
  const int caret = memo->textCursor().position();
  auto* dialoog = new SearchReplaceDialog(this);
  searchDialog_ = dialoog;
  const QTextCursor keuze = memo->textCursor();
  if (keuze.hasSelection()) {
    // A selection over a line break holds the paragraph separator; the turn text has a
    // line feed there.
    const QString gekozen = keuze.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    dialoog->preset(gekozen);
  }
  // With a selection the search text is already filled in, so typing starts at the replacement.
  QLineEdit* eerst = dialoog->findChild<QLineEdit*>(keuze.hasSelection() ? QStringLiteral("edVervang")
                                                                          : QStringLiteral("edZoek"));
  // Shown window-modal without a nested event loop; the command goes on when it closes.
  connect(dialoog, &QDialog::finished, this, [this, dialoog, caret, memo](int uitslag) {
    const bool doen = uitslag == QDialog::Accepted && dialoog->accepted();
    const QString sZoek = dialoog->searchText();
    const QString sVervang = dialoog->replacement();
    searchDialog_ = nullptr;
    dialoog->deleteLater();
    runCommand([&] {
      if (doen) {
        ReplaceResult r;
        session_->changeDocument(QString(), [&](TranscriptDocument&, int&, QUndoCommand& stap) {
          r = searchReplace(doc(), sZoek, sVervang);
          // turnNumbers is one string: "3, 7, 12" counts as 3 turns, and an empty string as 0
          // because empty parts are skipped.
          const qsizetype turns = r.turnNumbers.split(QStringLiteral(", "), Qt::SkipEmptyParts).size();
          stap.setText(tr("Replace \"%1\" by \"%2\" in %n turn(s)", "", int(turns)).arg(sZoek, sVervang));
          return r.replacements > 0;
        });
        const int n = r.replacements;
        const QString bericht =
            tr("%n replacement(s) of \"%1\" by \"%2\"", "", n).arg(sZoek, sVervang);
        logExpert(bericht);
        footer_->showReplaceResult(bericht, r.turnNumbers);
        if (n == 0) showTurnText();
      }
      QTextCursor cursor = memo->textCursor();
      // characterCount includes the closing paragraph mark: a text cut to 10 characters counts 11,
      // so a caret that was at 15 goes to 10.
      cursor.setPosition(std::min(caret, int(memo->document()->characterCount()) - 1));
      memo->setTextCursor(cursor);
    });
  });
  dialoog->open();
  eerst->setFocus();
}
