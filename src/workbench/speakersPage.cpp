// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/speakersPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QUndoCommand>
#include <QVBoxLayout>
#include <utility>

#include "restructure/restructure.h"
#include "restructure/turnSearch.h"
#include "platform/dialogs.h"
#include "workbench/commandRunner.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/tableCells.h"
#include "workbench/transcriptSession.h"
#include "workbench/widgetHelpers.h"

namespace {
// Keeps an editable table of speakers in step with the transcript document. The table is the
// working copy: the dialog's OK and Delete change its rows first, then writeTable() rebuilds the
// document's speaker list from them through the session. Merging goes the other way and changes
// the document directly. The dialog does not block, so a handler leaves a callback with
// showDialog() that runs later on OK. selectedRow_ and defaultRow_ are plain row numbers, so they
// must be checked against the row count before use. The marks are built from the table's cells and
// have to be remade when IDs or names change.
constexpr int settingColumn = 6;

}  // namespace

SpeakersPage::SpeakersPage(TranscriptSession& session, IDialogs& dialogs, QWidget* parent)
    : QWidget(parent), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("tiSprekers"));
  auto* row = new QHBoxLayout(this);
  sgSprekers = makeGrid(this, "sgSprekers",
                        {QStringLiteral("#"), tr("ID"), tr("Gender"), tr("Name"),
                         tr("Role"), tr("Description"), tr("Setting")});
  sgSprekers->horizontalHeader()->setStretchLastSection(true);
  row->addWidget(sgSprekers, 1);

  auto* box = named(new QGroupBox(tr("Speaker"), this), "gbSpeaker");
  auto* column = new QVBoxLayout(box);
  btSpkNieuw = named(new QPushButton(tr("Add Speaker"), box), "btSpkNieuw");
  btSpkDelete = named(new QPushButton(tr("Delete Speaker"), box), "btSpkDelete");
  btSpkDelete->setEnabled(false);
  btSpkMerge = named(new QPushButton(tr("Merge into ..."), box), "btSpkMerge");
  btSpkMerge->setToolTip(tr("Gives the chosen speaker's turns to another speaker and removes it"));
  btSpkMerge->setEnabled(false);
  btSaveAllSpeakers = named(new QPushButton(tr("Save All Speakers"), box), "btSaveAllSpeakers");
  btSaveAllSpeakers->setEnabled(false);
  cbRewriteSpeakers = named(new QCheckBox(tr("Set speakers to default"), box), "cbRewriteSpeakers");
  laSprekerIndex = named(new QLabel(tr("Speaker Index"), box), "laSprekerIndex");
  laDefSpeaker = named(new QLabel(tr("Default Speaker"), box), "laDefSpeaker");
  for (QWidget* w : std::initializer_list<QWidget*>{btSpkNieuw, btSpkDelete, btSpkMerge, btSaveAllSpeakers, cbRewriteSpeakers})
    column->addWidget(w);
  column->addStretch(1);
  column->addWidget(laSprekerIndex);
  column->addWidget(laDefSpeaker);
  row->addWidget(box);

  // Turns a member function into a click handler that runs through runGuarded, so the buttons
  // share one way of running. A cell click carries a row number and therefore needs its own lambda
  // below.
  const auto guarded = [this](void (SpeakersPage::*handler)()) {
    return [this, handler] { runGuarded(dialogs_, window(), [this, handler] { (this->*handler)(); }); };
  };
  connect(btSpkNieuw, &QPushButton::clicked, this, guarded(&SpeakersPage::btSpkNieuwClick));
  connect(btSpkDelete, &QPushButton::clicked, this, guarded(&SpeakersPage::btSpkDeleteClick));
  connect(btSpkMerge, &QPushButton::clicked, this, guarded(&SpeakersPage::btSpkMergeClick));
  connect(btSaveAllSpeakers, &QPushButton::clicked, this, guarded(&SpeakersPage::btSaveAllSpeakersClick));
  connect(sgSprekers, &QTableWidget::cellClicked, this, [this](int r, int) {
    runGuarded(dialogs_, window(), [this, r] { sgSprekersCellClick(r); });
  });
}

void SpeakersPage::fillFromDocument() {
  const XmlSpeakers speakers = session_.document().speakers();
  // A document without a speaker list gives an empty table rather than a call on a null list.
  const int n = speakers.isNull() ? 0 : speakers.count();
  sgSprekers->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const XmlSpeaker s = speakers.speaker(i);
    const QString values[] = {QString::number(i + 1), s.id(), s.sex(), s.name(), s.role(), s.description(),
                              s.context()};
    // The order of values must match the headers set in the constructor; other methods address
    // these columns by number, such as 1 for the ID and 3 for the name.
    for (int k = 0; k < 7; ++k) setCell(sgSprekers, i, k, values[k]);
  }
  // defaultRow_ is left as it is: a refill drops the chosen row but not the default.
  selectedRow_ = -1;
  laSprekerIndex->setText(tr("Speaker Index: %1").arg(selectedRow_));
  makeMarks();
}

void SpeakersPage::clearChoice() {
  selectedRow_ = -1;
  defaultRow_ = -1;
}

void SpeakersPage::makeMarks() {
  // Built in row order from columns 1 and 3, so the table must be up to date before this runs.
  marks_.clear();
  for (int r = 0; r < sgSprekers->rowCount(); ++r)
    marks_ << QLatin1Char('[') + cellText(sgSprekers, r, 1) + QLatin1String(" - ") + cellText(sgSprekers, r, 3) +
                  QLatin1Char(']');
}

SpeakerDialog* SpeakersPage::dialog(const QString& title) {
  if (!speakerDialog_) {
    speakerDialog_ = new SpeakerDialog(window());
    connect(speakerDialog_, &QDialog::finished, this, [this](int result) {
      // The callback is taken out before it is used. It therefore runs at most once, Cancel
      // discards it, and a callback that shows the dialog again can store a new one.
      const std::function<void()> onOk = std::exchange(onDialogOk_, nullptr);
      if (result == QDialog::Accepted && onOk) runGuarded(dialogs_, window(), onOk);
    });
  }
  speakerDialog_->setWindowTitle(title);
  return speakerDialog_;
}

void SpeakersPage::showDialog(std::function<void()> onOk) {
  // dialog() must have been called first, since it creates speakerDialog_. open() returns at once,
  // so code placed after a showDialog() call would run before the user has answered.
  onDialogOk_ = std::move(onOk);
  speakerDialog_->open();
}

void SpeakersPage::setRowFromDialog(int row) {
  const SpeakerDialog::Fields f = speakerDialog_->fields();
  const QString values[] = {QString::number(row + 1), f.id, f.gender, f.name, f.role, f.description};
  // Six columns, not seven: the Setting column is not a dialog field here, and the callers fill it
  // from the default tick.
  for (int k = 0; k < 6; ++k) setCell(sgSprekers, row, k, values[k]);
}

void SpeakersPage::updateButtons() {
  laSprekerIndex->setText(tr("Speaker Index: %1").arg(selectedRow_));
  btSpkDelete->setEnabled(selectedRow_ >= 0);
  // Merging needs a second row to receive the turns.
  btSpkMerge->setEnabled(selectedRow_ >= 0 && sgSprekers->rowCount() > 1);
  btSaveAllSpeakers->setEnabled(sgSprekers->rowCount() > 0);
}

void SpeakersPage::btSpkNieuwClick() {
  // Proposes an ID from the row count: with three speakers in the table the new one is offered as
  // SP_4.
  dialog(tr("Add a Speaker"))
      ->setFields({QStringLiteral("SP_%1").arg(sgSprekers->rowCount() + 1), QStringLiteral("Other"), {}, {}, {}});
  showDialog([this] {
    const int row = sgSprekers->rowCount();
    sgSprekers->insertRow(row);
    // Chosen before writeTable() runs, which remembers this row and chooses it again after the
    // table is refilled.
    selectedRow_ = row;
    setRowFromDialog(row);
    if (speakerDialog_->takeDefaultTick()) {
      // The column is emptied first so that one row at most carries DEFAULT.
      clearDefaultColumn();
      setCell(sgSprekers, row, settingColumn, QStringLiteral("DEFAULT"));
      defaultRow_ = row;
      laDefSpeaker->setText(tr("Default Speaker is: %1").arg(row + 1));
    } else {
      setCell(sgSprekers, row, settingColumn, QString());
    }
    updateButtons();
    // False leaves the default speaker out of this step; the turns get it through Save All.
    writeTable(tr("Add speaker %1").arg(cellText(sgSprekers, row, 1)), false);
  });
}

void SpeakersPage::sgSprekersCellClick(int row) {
  if (row < 0 || row >= sgSprekers->rowCount()) return;
  selectedRow_ = row;
  dialog(tr("Modify a Speakers"))
      ->setFields({cellText(sgSprekers, row, 1), cellText(sgSprekers, row, 2), cellText(sgSprekers, row, 3),
                   cellText(sgSprekers, row, 4), cellText(sgSprekers, row, 5)});
  showDialog([this, row] {
    // Checked again because this runs after the dialog closes, when the table may have fewer rows
    // than at the click.
    if (row >= sgSprekers->rowCount()) return;
    setRowFromDialog(row);
    if (speakerDialog_->takeDefaultTick()) {
      clearDefaultColumn();
      setCell(sgSprekers, row, settingColumn, QStringLiteral("DEFAULT"));
      defaultRow_ = row;
    } else {
      // The row stays the default: the next Save All marks it again.
      setCell(sgSprekers, row, settingColumn, QString());
    }
    updateButtons();
    writeTable(tr("Speaker %1").arg(cellText(sgSprekers, row, 1)), false);
  });
}

void SpeakersPage::btSpkDeleteClick() {
  const int n = sgSprekers->rowCount();
  if (selectedRow_ >= 0 && selectedRow_ < n) {
    // The rows below move up; the Setting column stays where it is, and so does the
    // default row number.
    for (int r = selectedRow_; r < n - 1; ++r) {
      // With A, B and C and the first row chosen, B is copied to row 0 and C to row 1; the spare
      // last row is then removed. Going downwards matters, as each row is read before it is
      // overwritten.
      setCell(sgSprekers, r, 0, QString::number(r + 1));
      for (int k = 1; k <= 5; ++k) setCell(sgSprekers, r, k, cellText(sgSprekers, r + 1, k));
    }
    sgSprekers->removeRow(n - 1);
    // Reset before writeTable(), which would otherwise choose the row that moved into this place.
    selectedRow_ = -1;
    updateButtons();
    writeTable(tr("Delete speaker"), false);
    return;
  }
  updateButtons();
}

void SpeakersPage::btSpkMergeClick() {
  // Kept in a local because selectedRow_ is reset before the document changes.
  const int from = selectedRow_;
  if (!session_.isOpen() || from < 0 || from >= sgSprekers->rowCount()) return;
  const auto text = [this](int r) { return cellText(sgSprekers, r, 1) + QStringLiteral(" - ") + cellText(sgSprekers, r, 3); };
  QStringList choices;
  QList<int> rows;
  for (int r = 0; r < sgSprekers->rowCount(); ++r)
    if (r != from) {
      choices << text(r);
      // Maps an answer back to a table row, since the list skips the speaker being merged: with
      // row 1 of three chosen, rows holds 0 and 2, so answer 1 means row 2.
      rows << r;
    }
  choices << tr("Cancel");
  const int choice = dialogs_.askChoice(window(), tr("Merge speakers"),
                                        tr("Give the turns of %1 to which speaker?").arg(text(from)), choices);
  // Cancel comes after the speakers, so its index equals rows.size() and ends here just like a
  // negative answer.
  if (choice < 0 || choice >= rows.size()) return;
  // Both IDs are read as text now, because row numbers may mean other speakers once the list has
  // changed.
  const QString fromId = cellText(sgSprekers, from, 1);
  const QString intoId = cellText(sgSprekers, rows.at(choice), 1);
  selectedRow_ = -1;
  session_.changeDocument(
      tr("Merge speaker %1 into %2").arg(fromId, intoId),
      [&](TranscriptDocument& doc, int&, QUndoCommand&) {
        mergeSpeakers(doc, fromId, intoId);
        return true;
      },
      ChangeScope::Speakers);
}

void SpeakersPage::btSaveAllSpeakersClick() { writeTable(tr("Speakers"), true); }

void SpeakersPage::writeTable(const QString& stepName, bool withDefault) {
  if (!session_.isOpen()) return;
  // The views refill the table from the document: the chosen row stays chosen.
  const int chosen = selectedRow_;
  // Runs on every way out, an exception included. If the remembered row no longer exists, nothing
  // is chosen and the buttons follow.
  const auto keepChoice = qScopeGuard([this, chosen] {
    selectedRow_ = chosen < sgSprekers->rowCount() ? chosen : -1;
    updateButtons();
  });
  // The session stores the typing first: a step of its own, before the speakers.
  session_.changeDocument(
      stepName,
      [this, withDefault](TranscriptDocument& doc, int&, QUndoCommand&) {
        const int n = sgSprekers->rowCount();
        // defaultRow_ can point past the end after rows were deleted, so it is compared with the
        // present row count.
        const bool validDefault = withDefault && defaultRow_ >= 0 && defaultRow_ < n;
        const XmlSpeakers speakers = doc.speakers();
        // The list is emptied and filled to n entries so that speaker i matches row i, with no
        // leftovers from a longer list.
        speakers.clear();
        while (speakers.count() < n) speakers.add();
        // Placed ahead of the loop because it sets the DEFAULT mark in the Setting column, which
        // the loop reads.
        if (cbRewriteSpeakers->isChecked() && validDefault) applyDefaultSpeaker(defaultRow_);
        for (int i = 0; i < n; ++i) {
          const XmlSpeaker speaker = speakers.speaker(i);
          speaker.setId(cellText(sgSprekers, i, 1));
          speaker.setSex(cellText(sgSprekers, i, 2));
          speaker.setName(cellText(sgSprekers, i, 3));
          speaker.setRole(cellText(sgSprekers, i, 4));
          speaker.setDescription(cellText(sgSprekers, i, 5));
          speaker.setContext(cellText(sgSprekers, i, settingColumn));
        }
        // Emitted after the loop, so listeners find the fields filled in.
        emit speakerListChanged();
        makeMarks();
        if (validDefault) applyDefaultSpeaker(defaultRow_);
        return true;
      },
      ChangeScope::Speakers);
}

void SpeakersPage::applyDefaultSpeaker(int row) {
  clearDefaultColumn();
  if (defaultRow_ >= 0 && defaultRow_ < sgSprekers->rowCount())
    setCell(sgSprekers, defaultRow_, settingColumn, QStringLiteral("DEFAULT"));
  // The ID is read before the signal, while the row is known to hold it.
  const QString speaker = cellText(sgSprekers, row, 1);
  emit speakerListChanged();
  // setDefaultSpeaker() is given these marks, so they are remade from the present table first.
  makeMarks();
  setDefaultSpeaker(session_.document(), marks_, speaker);
  sgSprekers->setCurrentCell(row, 3);
  sgSprekers->setFocus();
}

void SpeakersPage::clearDefaultColumn() {
  // Empties the default row's cell too; a caller that wants a default must set it again
  // afterwards.
  for (int r = 0; r < sgSprekers->rowCount(); ++r) setCell(sgSprekers, r, settingColumn, QString());
}
