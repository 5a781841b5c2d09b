// The speaker table on the Speakers tab: adding, editing and deleting rows through the
// speaker dialog, the default speaker, and writing the table into the document.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoCommand>
#include <utility>

#include "restructure/restructure.h"
#include "transcript/textHelpers.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/correctorWindow.h"
#include "workbench/tableCells.h"

namespace {
// Columns 0 to 5 hold the row number, ID, gender, name, role and description. This one holds
// "DEFAULT" or nothing, and Save All writes it as the speaker's context.
constexpr int kolomSetting = 6;

}  // namespace

// Creates the dialog on the first call and hands out the same one afterwards, so the finished
// handler is connected once and each opening only supplies a new callback.
SpeakerDialog* CorrectorWindow::speakerDialog(const QString& titel) {
  if (!speakerDialog_) {
    speakerDialog_ = new SpeakerDialog(this);
    connect(speakerDialog_, &QDialog::finished, this, [this](int uitslag) {
      // The callback is taken out before the result is looked at: Cancel drops it too, and a later
      // closing cannot run it a second time.
      const std::function<void()> bijOK = std::exchange(onSpeakerDialogOk_, nullptr);
      if (uitslag == QDialog::Accepted && bijOK) runCommand(bijOK);
    });
  }
  speakerDialog_->setWindowTitle(titel);
  return speakerDialog_;
}

// Needs an earlier call to speakerDialog(), which creates the dialog used here. open() returns at
// once, so bijOK runs after the caller has ended and must not capture its locals by reference.
void CorrectorWindow::showSpeakerDialog(std::function<void()> bijOK) {
  onSpeakerDialogOk_ = std::move(bijOK);
  speakerDialog_->open();
}

// Fills columns 0 to 5 from the dialog and leaves the Setting column to the caller. The shown
// number counts from one: row 2 gets "3".
void CorrectorWindow::setSpeakerRow(int R) {
  const SpeakerDialog* d = speakerDialog_;
  const QString waarden[] = {QString::number(R + 1),          trimTekst(d->edSpkID->text()),
                             d->cbSpkGender->currentText(),   trimTekst(d->edSpkName->text()),
                             trimTekst(d->edSpkRole->text()), trimTekst(d->meSpkDescription->toPlainText())};
  for (int k = 0; k < 6; ++k) zetCel(sgSprekers, R, k, waarden[k]);
}

void CorrectorWindow::updateSpeakerButtons() {
  laSprekerIndex->setText(QStringLiteral("Speaker Index: %1").arg(selectedSpeakerRow_));
  btSpkDelete->setEnabled(selectedSpeakerRow_ >= 0);
  btSaveAllSpeakers->setEnabled(sgSprekers->rowCount() > 0);
}

// The suggested ID follows the row count, so a table of three rows offers SP_4. The row itself is
// inserted only after OK, which means Cancel leaves the table as it was.
void CorrectorWindow::btSpkNieuwClick() {
  SpeakerDialog* d = speakerDialog(QStringLiteral("Add a Speaker"));
  d->edSpkID->setText(QStringLiteral("SP_%1").arg(sgSprekers->rowCount() + 1));
  d->kiesGender(QStringLiteral("Other"));
  d->edSpkName->clear();
  d->edSpkRole->clear();
  d->meSpkDescription->clear();
  showSpeakerDialog([this] {
    const int R = sgSprekers->rowCount();
    sgSprekers->insertRow(R);
    selectedSpeakerRow_ = R;
    setSpeakerRow(R);
    if (speakerDialog_->cbDefaultSpeaker->isChecked()) {
      // Clearing the whole column first keeps the mark on one row at a time.
      clearDefaultColumn();
      zetCel(sgSprekers, R, kolomSetting, QStringLiteral("DEFAULT"));
      // The dialog is reused and its other fields are refilled on opening, but not this tick; left
      // on, it would carry over to the next speaker.
      speakerDialog_->cbDefaultSpeaker->setChecked(false);
      defaultSpeakerRow_ = R;
      laDefSpeaker->setText(QStringLiteral("Default Speaker is: %1").arg(R + 1));
    } else {
      zetCel(sgSprekers, R, kolomSetting, QString());
    }
    updateSpeakerButtons();
  });
}

void CorrectorWindow::sgSprekersCellClick(int R) {
  if (R < 0 || R >= sgSprekers->rowCount()) return;
  selectedSpeakerRow_ = R;
  SpeakerDialog* d = speakerDialog(QStringLiteral("Modify a Speakers"));
  d->edSpkID->setText(celTekst(sgSprekers, R, 1));
  d->kiesGender(celTekst(sgSprekers, R, 2));
  d->edSpkName->setText(celTekst(sgSprekers, R, 3));
  d->edSpkRole->setText(celTekst(sgSprekers, R, 4));
  d->meSpkDescription->setPlainText(celTekst(sgSprekers, R, 5));
  showSpeakerDialog([this, R] {
    // R was captured when the dialog opened, so it is checked against the table as it is now.
    if (R >= sgSprekers->rowCount()) return;
    setSpeakerRow(R);
    if (speakerDialog_->cbDefaultSpeaker->isChecked()) {
      clearDefaultColumn();
      zetCel(sgSprekers, R, kolomSetting, QStringLiteral("DEFAULT"));
      defaultSpeakerRow_ = R;
      speakerDialog_->cbDefaultSpeaker->setChecked(false);
    } else {
      // The row stays the default: the next Save All marks it again.
      zetCel(sgSprekers, R, kolomSetting, QString());
    }
    updateSpeakerButtons();
  });
}

// Deletes by copying each lower row one place up and then dropping the last row. With four rows
// and row 1 selected, rows 2 and 3 are copied into 1 and 2, and row 3 is removed.
void CorrectorWindow::btSpkDeleteClick() {
  const int n = sgSprekers->rowCount();
  if (selectedSpeakerRow_ >= 0 && selectedSpeakerRow_ < n) {
    // The rows below move up; the Setting column stays where it is, and so does the
    // default row number.
    for (int r = selectedSpeakerRow_; r < n - 1; ++r) {
      zetCel(sgSprekers, r, 0, QString::number(r + 1));
      for (int k = 1; k <= 5; ++k) zetCel(sgSprekers, r, k, celTekst(sgSprekers, r + 1, k));
    }
    sgSprekers->removeRow(n - 1);
    selectedSpeakerRow_ = -1;
  }
  updateSpeakerButtons();
}

void CorrectorWindow::tiSprekersClick() {
  btSpkDelete->setEnabled(selectedSpeakerRow_ != -1);
  btSaveAllSpeakers->setEnabled(sgSprekers->rowCount() > 0);
}

void CorrectorWindow::btSaveAllSpeakersClick() {
  if (!hasTranscript()) return;
  // Typing is a step of its own, before the speakers.
  session_->changeDocument(
      QStringLiteral("Speakers"),
      [this](TCXMLfile&, int&, QUndoCommand&) {
        const int N = sgSprekers->rowCount();
        // The default row number can lie past the end after a deletion: with three rows and
        // default 2, one deletion leaves N at 2, and no default is applied.
        const bool geldigeDefault = defaultSpeakerRow_ >= 0 && defaultSpeakerRow_ < N;
        const IXMLSpeakers sprekers = doc().deSprekers;
        // Emptying the list and adding N entries makes speaker i match table row i, whatever the
        // document held before.
        sprekers.clear();
        while (sprekers.count() < N) sprekers.add();
        // Marks the default row before the loop below copies the Setting column, so that the mark
        // reaches the speaker's context. With the box unticked, the loop copies the column as it
        // stands.
        if (cbRewriteSpeakers->isChecked() && geldigeDefault) applyDefaultSpeaker(defaultSpeakerRow_);
        for (int i = 0; i < N; ++i) {
          const IXMLSpeaker spreker = sprekers.speaker(i);
          spreker.setId(celTekst(sgSprekers, i, 1));
          spreker.setSex(celTekst(sgSprekers, i, 2));
          spreker.setName(celTekst(sgSprekers, i, 3));
          spreker.setRole(celTekst(sgSprekers, i, 4));
          spreker.setDescription(celTekst(sgSprekers, i, 5));
          spreker.setContext(celTekst(sgSprekers, i, kolomSetting));
        }
        // The list is read back from the document, so it has to be filled after the loop has
        // stored the new IDs and names.
        fillSpeakerList();
        makeSpeakerMenus();
        makeSpeakerMarks();
        if (geldigeDefault) applyDefaultSpeaker(defaultSpeakerRow_);
        return true;
      },
      ChangeScope::Speakers);
}

void CorrectorWindow::applyDefaultSpeaker(int R) {
  clearDefaultColumn();
  if (defaultSpeakerRow_ >= 0 && defaultSpeakerRow_ < sgSprekers->rowCount())
    zetCel(sgSprekers, defaultSpeakerRow_, kolomSetting, QStringLiteral("DEFAULT"));
  // The default speaker is written as ID and name together: "SP_2" and "Host" give "SP_2 - Host".
  const QString S = celTekst(sgSprekers, R, 1) + QStringLiteral(" - ") + celTekst(sgSprekers, R, 3);
  storeTyping();
  fillSpeakerList();
  makeSpeakerMarks();
  schrijfDefaultSpreker(doc(), knownSpeakerMarks_, S);
  sgSprekers->setCurrentCell(R, 3);
  sgSprekers->setFocus();
}

// Only the cells are emptied; defaultSpeakerRow_ keeps its value, which lets applyDefaultSpeaker()
// put the mark back.
void CorrectorWindow::clearDefaultColumn() {
  for (int r = 0; r < sgSprekers->rowCount(); ++r) zetCel(sgSprekers, r, kolomSetting, QString());
}
