// The search-and-replace dialog and the main window's command that runs it.
#include "workbench/uZoekVervang.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include "transcript/defWaves.h"
#include "workbench/dialogButtons.h"
#include "workbench/mainTrelisso.h"

// Builds a frameless dialog whose result is read from doen, sZoek and sVervang after it closes;
// the edit fields themselves are only input.
TformZoekVervang::TformZoekVervang(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("formZoekVervang"));
  setWindowTitle(QStringLiteral("Search & Replace"));
  resize(317, 188);
  auto* kolom = new QVBoxLayout(this);
  kolom->setContentsMargins(0, 0, 0, 8);

  auto* balk = new QToolBar(this);
  HeaderLabel = new QLabel(QStringLiteral("Search & Replace"), balk);
  HeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
  QFont kop = HeaderLabel->font();
  kop.setPointSize(16);
  HeaderLabel->setFont(kop);
  HeaderLabel->setAlignment(Qt::AlignCenter);
  HeaderLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  balk->addWidget(HeaderLabel);
  kolom->addWidget(balk);

  auto* velden = new QVBoxLayout;
  velden->setContentsMargins(8, 0, 8, 0);
  Label1 = new QLabel(QStringLiteral("Search ..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  edZoek = new QLineEdit(this);
  edZoek->setObjectName(QStringLiteral("edZoek"));
  Label2 = new QLabel(QStringLiteral("Replace ..."), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  edVervang = new QLineEdit(this);
  edVervang->setObjectName(QStringLiteral("edVervang"));
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, edZoek, Label2, edVervang}) velden->addWidget(w);
  kolom->addLayout(velden);

  maakKnoppenRij(this, kolom, btOk, QStringLiteral("Ok"), "btOk", btCancel)->setContentsMargins(8, 0, 8, 0);
  connect(btOk, &QPushButton::clicked, this, &TformZoekVervang::btOkClick);
  connect(btCancel, &QPushButton::clicked, this, &TformZoekVervang::btCancelClick);
}

// The results are filled before accept(), because that emits finished and the main window reads
// them there.
void TformZoekVervang::btOkClick() {
  doen = true;
  sZoek = trimTekst(edZoek->text());
  sVervang = trimTekst(edVervang->text());
  accept();
}

void TformZoekVervang::btCancelClick() {
  reject();
}

// Cancel and the Escape key both end here, so a dialog that is given up leaves no search text
// behind.
void TformZoekVervang::reject() {
  doen = false;
  sZoek.clear();
  sVervang.clear();
  QDialog::reject();
}

// Opens the dialog and returns at once; the replacing happens in the finished handler.
// formZoekVervang is set while a dialog is open and keeps a second one from opening.
void TformTrelisso::miZoekVervangClick() {
  if (!heeftTranscriptie() || formZoekVervang) return;
  // Noted now, because showing the turn text again after the replacement can move the caret.
  const int caret = meTranscriptie->textCursor().position();
  auto* dialoog = new TformZoekVervang(this);
  formZoekVervang = dialoog;
  const QTextCursor keuze = meTranscriptie->textCursor();
  if (keuze.hasSelection()) {
    // A selection over a line break holds the paragraph separator; the turn text has a
    // line feed there.
    const QString gekozen = keuze.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The selection fills both fields, so a small correction needs only the second one edited.
    dialoog->edZoek->setText(gekozen);
    dialoog->edVervang->setText(gekozen);
  }
  // With a selection the search text is already there, so typing starts in the replace field.
  QLineEdit* eerst = keuze.hasSelection() ? dialoog->edVervang : dialoog->edZoek;
  // Shown window-modal without a nested event loop; the command goes on when it closes.
  connect(dialoog, &QDialog::finished, this, [this, dialoog, caret](int uitslag) {
    const bool doen = uitslag == QDialog::Accepted && dialoog->doen;
    // Copied out so that the rest of the handler no longer depends on the dialog.
    const QString sZoek = dialoog->sZoek;
    const QString sVervang = dialoog->sVervang;
    formZoekVervang = nullptr;
    // Deleted later, not at once, as the dialog is still emitting the signal that runs this
    // handler.
    dialoog->deleteLater();
    voerUit([&] {
      if (doen) {
        // Typing still in the memo goes into the document first, so that the replacement finds it
        // and the refresh below does not drop it.
        bewaarTurnTekst();
        const int n = cxml->ZoekVervang(sZoek, sVervang);
        const QString bericht =
            QStringLiteral("%1 replacements of \"%2\" by \"%3\"").arg(QString::number(n), sZoek, sVervang);
        logExpert(bericht);
        laSenR->setText(bericht);
        laRinT->setText(QStringLiteral("Replaced in turns: ") + cxml->sTinT);
        // Without a hit the document is not marked as changed.
        if (n > 0) isModified = true;
        toonTurnTekst();
      }
      QTextCursor cursor = meTranscriptie->textCursor();
      // The text may have become shorter, so the old caret is held to the last position: noted at
      // 40 in a text now 30 long, it goes to 30.
      cursor.setPosition(std::min(caret, int(meTranscriptie->document()->characterCount()) - 1));
      meTranscriptie->setTextCursor(cursor);
    });
  });
  dialoog->open();
  eerst->setFocus();
}
