// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker table, its dialog, the default speaker and Save All.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/dialogs/speakerDialog.h"
#include "workbench/speakersPage.h"
#include "workbench/workbenchFixture.h"

namespace {
// Works the speaker table as a user does, through its buttons, cell clicks and the speaker dialog,
// and checks the table, the document, the labels and the speaker menus. OK in the dialog puts the
// change in the table and the document at once; Save All is the step that also gives the default
// speaker's id to turns whose speaker is unknown. Opening a row's dialog selects that row even
// when it is cancelled, and the tests use this to choose what Delete removes. The default is kept
// as a row number, apart from the text in the Setting column, so the two can differ.
QString cell(const QTableWidget* grid, int row, int col) {
  const QTableWidgetItem* item = grid->item(row, col);
  return item ? item->text() : QString();
}
// Gives one entry for each row, with an empty string where a cell has no item, so comparing a
// column also checks the number of rows.
QStringList column(const QTableWidget* grid, int col) {
  QStringList l;
  for (int r = 0; r < grid->rowCount(); ++r) l << cell(grid, r, col);
  return l;
}
}  // namespace

// The helpers open the dialog and answer it in one go. A test that wants to look at the open
// dialog clicks the button or emits cellClicked itself and calls answer() afterwards.
class Speakers : public Workbench {
 protected:
  QTableWidget* table() const { return get<QTableWidget>("sgSprekers"); }
  SpeakerDialog* dialog() const { return get<SpeakerDialog>("formSpeakers"); }

  // Answers the open speaker dialog: OK (with the default tick and a name when given)
  // or Cancel.
  void answer(bool ok, bool asDefault = false, const QString& name = {}) {
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(dialog()->isVisible());
    // Set on every call, also to false, because the dialog is kept between openings and a tick
    // left by a cancelled one would still be there.
    dialog()->findChild<QCheckBox*>("cbDefaultSpeaker")->setChecked(asDefault);
    // An empty name leaves the field as the dialog filled it.
    if (!name.isEmpty()) dialog()->findChild<QLineEdit*>("edSpkName")->setText(name);
    (ok ? dialog()->findChild<QPushButton*>("btOK") : dialog()->findChild<QPushButton*>("btCancel"))->click();
    // The dialog hides without being deleted, so it can still be looked up here.
    EXPECT_FALSE(dialog()->isVisible());
  }
  void add(bool ok = true, bool asDefault = false, const QString& name = {}) {
    get<QPushButton>("btSpkNieuw")->click();
    answer(ok, asDefault, name);
  }
  void edit(int row, bool ok = true, bool asDefault = false) {
    // Emitting the signal runs the connected slots directly, without a mouse event or a visible
    // table. It does not move the table's own current cell, as a real click would.
    emit table()->cellClicked(row, 3);
    answer(ok, asDefault);
  }
};

TEST_F(Speakers, AddingTheFirstSpeakerProposesItsFields) {
  openXml(writeTurns("talk.xml", 1));
  get<QPushButton>("btSpkNieuw")->click();
  EXPECT_EQ(dialog()->windowTitle(), "Add a Speaker");
  // The proposed id follows the rows present: SP_1 in an empty table, SP_4 after three speakers in
  // the AddDefault case below.
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edSpkID")->text(), "SP_1");
  EXPECT_EQ(dialog()->findChild<QComboBox*>("cbSpkGender")->currentText(), "Other");
  EXPECT_TRUE(dialog()->findChild<QLineEdit*>("edSpkName")->text().isEmpty());
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edSpkName")->placeholderText(), "First name and Family name");
  EXPECT_TRUE(dialog()->findChild<QLineEdit*>("edSpkRole")->text().isEmpty());
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edSpkRole")->placeholderText(), "Interview...");
  // Spaces around the id and the line end after the description are trimmed when OK is clicked.
  dialog()->findChild<QLineEdit*>("edSpkID")->setText("  SP_9 ");
  dialog()->findChild<QPlainTextEdit*>("meSpkDescription")->setPlainText(" tolk\n");
  answer(true);
  EXPECT_EQ(column(table(), 0), QStringList{"1"});
  EXPECT_EQ(column(table(), 1), QStringList{"SP_9"});
  EXPECT_EQ(column(table(), 2), QStringList{"Other"});
  EXPECT_EQ(column(table(), 5), QStringList{"tolk"});
  // The index label counts from 0, while the first column of the table numbers the same row 1.
  EXPECT_EQ(label("laSprekerIndex"), "Speaker Index: 0");
  EXPECT_TRUE(get<QPushButton>("btSpkDelete")->isEnabled());
  EXPECT_TRUE(get<QPushButton>("btSaveAllSpeakers")->isEnabled());
  // OK applies the table at once: the document and the speaker menus have it.
  ASSERT_EQ(w->session().document().speakers().count(), 1);
  EXPECT_EQ(w->session().document().speakers().speaker(0).id(), "SP_9");
  EXPECT_EQ(get<QMenu>("pmSpreker")->actions().size(), 1);
}

// One step on the table of a document with three speakers.
struct Step {
  // Add uses ok and asDefault, and Edit uses row as well. Delete ignores them all and removes the
  // selected row, so a case has to select one with an Edit step first.
  enum Kind { Add, Edit, Delete } kind;
  bool ok = true;
  bool asDefault = false;
  int row = 0;
};

// The steps run in order on the three speakers, and the other fields hold what must be seen after
// the last step: ids is column 1 and settings is column 6.
struct TableCase {
  const char* name;
  std::vector<Step> steps;
  QStringList ids;
  QStringList settings;
  // Counts from 0, with -1 for no default. Kept apart from settings because a row can be the
  // default while its Setting cell is empty.
  int defaultSpeakerRow_;
  const char* indexLabel;
  // In these cases adding a default speaker changes this label, with a number that counts from 1;
  // making a row the default by editing leaves the label as it was.
  const char* defaultLabel;
};

// GoogleTest finds this by its name and signature and prints the case's name in a failure, instead
// of the raw bytes of the struct.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class SpeakerTable : public Speakers, public ::testing::WithParamInterface<TableCase> {};

TEST_P(SpeakerTable, KeepsRowsDefaultAndLabels) {
  const TableCase& c = GetParam();
  openXml(writeTranscript("talk.xml", {{0, 1000, "x"}}, {"SP_1 - Jan", "SP_2 - Piet", "SP_3 - Kees"}));
  for (const Step& s : c.steps) {
    if (s.kind == Step::Add)
      add(s.ok, s.asDefault);
    else if (s.kind == Step::Edit)
      edit(s.row, s.ok, s.asDefault);
    else
      get<QPushButton>("btSpkDelete")->click();
  }
  EXPECT_EQ(column(table(), 1), c.ids);
  EXPECT_EQ(column(table(), 6), c.settings);
  EXPECT_EQ(w->defaultSpeakerRow(), c.defaultSpeakerRow_);
  EXPECT_EQ(label("laSprekerIndex"), c.indexLabel);
  EXPECT_EQ(label("laDefSpeaker"), c.defaultLabel);
  // The row numbers must run from 1 without a gap, also after a row in the middle or at the top
  // was deleted.
  QStringList numbers;
  for (int r = 1; r <= table()->rowCount(); ++r) numbers << QString::number(r);
  EXPECT_EQ(column(table(), 0), numbers);
}

// In EditMakesDefaultAndMovesIt row 0 first gets DEFAULT, then row 2 takes it and the cell of row
// 0 empties, so at most one row carries the mark. The last argument names each test after its
// case, so names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeakerTable,
    ::testing::Values(TableCase{"AddDefault",
                                {{Step::Add, true, true}},
                                {"SP_1", "SP_2", "SP_3", "SP_4"},
                                {"", "", "", "DEFAULT"},
                                3,
                                "Speaker Index: 3",
                                "Default Speaker is: 4"},
                      TableCase{"AddCancelled",
                                {{Step::Add, false}},
                                {"SP_1", "SP_2", "SP_3"},
                                {"", "", ""},
                                -1,
                                "Speaker Index: -1",
                                "Default Speaker"},
                      TableCase{"EditMakesDefaultAndMovesIt",
                                {{Step::Edit, true, true, 0}, {Step::Edit, true, true, 2}},
                                {"SP_1", "SP_2", "SP_3"},
                                {"", "", "DEFAULT"},
                                2,
                                "Speaker Index: 2",
                                "Default Speaker"},
                      // Without the tick the Setting cell empties, but the row stays the default.
                      TableCase{"EditDefaultWithoutTick",
                                {{Step::Edit, true, true, 1}, {Step::Edit, true, false, 1}},
                                {"SP_1", "SP_2", "SP_3"},
                                {"", "", ""},
                                1,
                                "Speaker Index: 1",
                                "Default Speaker"},
                      // A cancelled edit still selects its row; deleting it moves the rows below up
                      // while DEFAULT stays at its row number.
                      TableCase{"DeleteAboveDefault",
                                {{Step::Edit, true, true, 1}, {Step::Edit, false, false, 0}, {Step::Delete}},
                                {"SP_2", "SP_3"},
                                {"", "DEFAULT"},
                                1,
                                "Speaker Index: -1",
                                "Default Speaker"},
                      TableCase{"DeleteWithoutSelection",
                                {{Step::Delete}},
                                {"SP_1", "SP_2", "SP_3"},
                                {"", "", ""},
                                -1,
                                "Speaker Index: -1",
                                "Default Speaker"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Speakers, EditOpensWithTheRowAndAnUnknownGenderAsOther) {
  openXml(writeTurns("talk.xml", 1));
  for (const char* g : {"fEMALE", "unknown"}) {
    add();
    // Written straight into the cell, since the dialog's list would not give such a value.
    table()->item(table()->rowCount() - 1, 2)->setText(g);
  }
  emit table()->cellClicked(0, 1);
  EXPECT_EQ(dialog()->windowTitle(), "Modify a Speakers");
  EXPECT_EQ(dialog()->findChild<QComboBox*>("cbSpkGender")->currentText(), "Female");
  answer(true);
  // The gender was matched without regard to case, and OK wrote the list's own spelling back.
  EXPECT_EQ(cell(table(), 0, 2), "Female");
  emit table()->cellClicked(1, 1);
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("edSpkID")->text(), "SP_2");
  EXPECT_EQ(dialog()->findChild<QComboBox*>("cbSpkGender")->currentText(), "Other");
  answer(false);
  // The dialog showed "Other" for a value it does not know, but Cancel must not write that to the
  // table.
  EXPECT_EQ(cell(table(), 1, 2), "unknown");
}

TEST_F(Speakers, TheDialogIsKeptWithItsDefaultTick) {
  openXml(writeTurns("talk.xml", 1));
  // Cancelled with the default tick on, which leaves the tick standing in the hidden dialog.
  add(false, true);
  SpeakerDialog* first = dialog();
  // Opened by the button and not by add(), because answer() would overwrite the tick that is
  // checked here.
  get<QPushButton>("btSpkNieuw")->click();
  EXPECT_EQ(dialog(), first);
  EXPECT_TRUE(dialog()->findChild<QCheckBox*>("cbDefaultSpeaker")->isChecked());  // not set before showing
  dialog()->findChild<QPushButton*>("btOK")->click();
  EXPECT_EQ(w->defaultSpeakerRow(), 0);
  EXPECT_FALSE(dialog()->findChild<QCheckBox*>("cbDefaultSpeaker")->isChecked());  // cleared once taken
}

TEST_F(Speakers, SaveAllWritesTheTableAndGivesTheDefaultToUnknownSpeakers) {
  // Four ways a turn can name its speaker: an id the table does not have, a mark in brackets, the
  // same without brackets, and a mark in other upper and lower case. Just the first counts as
  // unknown.
  const QString path = writeTranscript("talk.xml",
                                       {{0, 1000, "a", "A"},
                                        {1000, 2000, "b", "[SP_2 - Piet]"},
                                        {2000, 3000, "c", "SP_2 - Piet"},
                                        {3000, 4000, "d", "[sp_1 - JAN]"}},
                                       {"SP_1 - Jan", "SP_2 - Piet", "SP_3 - Weg"});
  openXml(path);
  // Not stored yet, so Save All has to store it before it changes the turns, or the typing would
  // be lost.
  memo()->setPlainText("a getypt");
  edit(0, true, true);  // SP_1 Jan is the default
  // A cancelled edit selects row 2, so the Delete below removes SP_3.
  emit table()->cellClicked(2, 1);
  answer(false);
  get<QPushButton>("btSpkDelete")->click();
  // The edits are in the document already; only Save All gives the default to turns.
  EXPECT_EQ(w->session().document().speakers().count(), 2);
  EXPECT_EQ(w->session().document().dialogue().turn(0).speakerId(), "A");
  get<QPushButton>("btSaveAllSpeakers")->click();

  // An ASSERT, because the lines below read speaker 0 and would be pointless on a wrong table.
  ASSERT_EQ(w->session().document().speakers().count(), 2);
  const XmlSpeaker jan = w->session().document().speakers().speaker(0);
  EXPECT_EQ(jan.id(), "SP_1");
  EXPECT_EQ(jan.name(), "Jan");
  EXPECT_EQ(jan.sex(), "Other");
  // The Setting column is kept in the document as the speaker's context.
  EXPECT_EQ(jan.context(), "DEFAULT");
  QStringList speakers;
  for (int i = 0; i < 4; ++i) speakers << w->session().document().dialogue().turn(i).speakerId();
  // The default's id goes to the turns whose speaker the table does not know.
  EXPECT_EQ(speakers, QStringList({"SP_1", "[SP_2 - Piet]", "SP_2 - Piet", "[sp_1 - JAN]"}));
  // The typed text went into its turn before the turns were rewritten.
  EXPECT_EQ(w->session().document().dialogue().turn(0).transcription().utterance(), "a getypt");
  // The marks, the speaker list and both menus are built from the same speakers, so each must have
  // dropped SP_3.
  EXPECT_EQ(w->speakerMarks(), QStringList({"[SP_1 - Jan]", "[SP_2 - Piet]"}));
  EXPECT_EQ(get<QTableWidget>("sgSpeakers")->rowCount(), 2);
  EXPECT_EQ(get<QMenu>("pmSpreker")->actions().size(), 2);
  EXPECT_EQ(get<QMenu>("miVoegSprekerIn")->actions().size(), 2);
  EXPECT_EQ(column(table(), 6), QStringList({"DEFAULT", ""}));
  EXPECT_EQ(table()->currentRow(), 0);
  EXPECT_EQ(table()->currentColumn(), 3);
  EXPECT_TRUE(w->session().isModified());
}

TEST_F(Speakers, SaveAllWithoutAValidDefaultChangesNoTurn) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "a", "A"}}, {"SP_1 - Jan", "SP_2 - Piet"}));
  // Row 1 becomes the default and is then deleted. The default stays at row number 1 while row 0
  // is the only one left, so it points past the end and Save All has no speaker to give.
  edit(1, true, true);
  emit table()->cellClicked(1, 1);
  answer(false);
  get<QPushButton>("btSpkDelete")->click();  // the default row is gone
  get<QPushButton>("btSaveAllSpeakers")->click();
  EXPECT_EQ(w->session().document().dialogue().turn(0).speakerId(), "A");
  EXPECT_EQ(column(table(), 6), QStringList{""});

  emit table()->cellClicked(0, 1);
  answer(false);
  // The tab click sets the buttons to match the selection. That matters here because click() on a
  // disabled button does nothing.
  emit get<QTabWidget>("tcMain")->tabBarClicked(
      get<QTabWidget>("tcMain")->indexOf(get<QWidget>("tiSprekers")));
  get<QPushButton>("btSpkDelete")->click();
  EXPECT_FALSE(get<QPushButton>("btSaveAllSpeakers")->isEnabled());
  // Called directly, as the button is disabled for an empty table and a click would not reach the
  // page.
  get<SpeakersPage>("tiSprekers")->btSaveAllSpeakersClick();  // an empty table removes every speaker
  EXPECT_EQ(w->session().document().speakers().count(), 0);
  EXPECT_TRUE(get<QMenu>("pmSpreker")->actions().isEmpty());
  // With no speakers left every id is unknown, yet the turn keeps its own because there is no
  // default to replace it.
  EXPECT_EQ(w->session().document().dialogue().turn(0).speakerId(), "A");
}

TEST_F(Speakers, SpeakersTabEnablesTheButtonsForTheSelection) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "a"}}, {"SP_1 - Jan"}));
  EXPECT_FALSE(get<QPushButton>("btSaveAllSpeakers")->isEnabled());
  // Emitted by hand, this runs the page's update without switching tabs. Save All becomes
  // available because the table has a row; Delete does not, because no row is selected.
  emit get<QTabWidget>("tcMain")->tabBarClicked(
      get<QTabWidget>("tcMain")->indexOf(get<QWidget>("tiSprekers")));
  EXPECT_TRUE(get<QPushButton>("btSaveAllSpeakers")->isEnabled());
  EXPECT_FALSE(get<QPushButton>("btSpkDelete")->isEnabled());
  emit table()->cellClicked(0, 0);
  answer(false);
  // The buttons are checked after a second tab click, which sets them again now that row 0 is
  // selected.
  emit get<QTabWidget>("tcMain")->tabBarClicked(
      get<QTabWidget>("tcMain")->indexOf(get<QWidget>("tiSprekers")));
  EXPECT_TRUE(get<QPushButton>("btSpkDelete")->isEnabled());
}

TEST_F(Speakers, PictureMenuSetsTheTurnsSpeakerAndMarksTheChange) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "a", "A"}}, {"SP_1 - Jan"}));
  // The menu has one action for each speaker in table order, so action 0 is SP_1. The turn stores
  // the bare id, while the label shows id and name.
  get<QMenu>("pmSpreker")->actions().at(0)->trigger();
  EXPECT_EQ(w->session().turn().speakerId(), "SP_1");
  EXPECT_EQ(label("laSpreker"), "SP_1 - Jan");
  EXPECT_TRUE(w->session().isModified());
}

// A turn keeps its speaker's id, however it got the speaker, so one speaker's turns glue.
TEST_F(Speakers, TurnsStoreTheSpeakersIdAndGlueByIt) {
  // The mark inside the first turn splits it: "vraag" stays with SPEAKER_01 and "antwoord" goes to
  // SPEAKER_00. That makes four pieces, and gluing "antwoord" to "meer" leaves three turns. If the
  // piece kept the whole mark as its speaker, it would not equal the next turn's id and would not
  // glue.
  openXml(writeTranscript("talk.xml",
                          {{0, 2000, "vraag [SPEAKER_00 - Interviewer] antwoord", "SPEAKER_01"},
                           {2000, 3000, "meer", "SPEAKER_00"},
                           {3000, 4000, "ander", "SPEAKER_01"}},
                          {"SPEAKER_00 - Interviewer", "SPEAKER_01 - Guest"}));
  // Queues a yes for the question the command asks; without an answer it would count as No.
  dialogs.answers = {true};
  trigger("miRestructureAlles");
  ASSERT_TRUE(noErrors());
  // The piece after the mark is SPEAKER_00's, so restructuring glued it to the next turn.
  ASSERT_EQ(w->session().document().turnCount(), 3);
  EXPECT_EQ(w->session().document().dialogue().turn(1).speakerId(), "SPEAKER_00");
  EXPECT_EQ(w->session().document().dialogue().turn(1).transcription().utterance(), "antwoord meer");
  w->showTurn(1);
  EXPECT_EQ(label("laSpreker"), "SPEAKER_00 - Interviewer");
  // The picture's menu stores the id as well.
  w->showTurn(2);
  // Action 0 is SPEAKER_00, so turns 1 and 2 now have the same speaker and can be glued below.
  get<QMenu>("pmSpreker")->actions().at(0)->trigger();
  EXPECT_EQ(w->session().document().dialogue().turn(2).speakerId(), "SPEAKER_00");

  get<QCheckBox>("cbExpertmode")->setChecked(true);
  trigger("miGlueSameSpeakers");
  ASSERT_TRUE(noErrors());
  QStringList left;
  for (int i = 0; i < w->session().document().turnCount(); ++i)
    left << w->session().document().dialogue().turn(i).speakerId() + ":" +
                w->session().document().dialogue().turn(i).transcription().utterance();
  // Turn 2 went into turn 1, and "vraag" stays apart because its speaker differs.
  EXPECT_EQ(left, QStringList({"SPEAKER_01:vraag", "SPEAKER_00:antwoord meer ander"}));
}
