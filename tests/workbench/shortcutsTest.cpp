// SPDX-License-Identifier: GPL-3.0-or-later
// Keys: the key table has no key twice and leaves the memo's keys alone; the keys move
// through the turns and change the speed from inside the memo; Alt opens menus without
// typing; the "Keyboard shortcuts" list; a pedal key assigned in Settings; closing with
// the focus in a pedal key field.
#include <QApplication>
#include <QDialog>
#include <QKeySequenceEdit>
#include <QTest>

#include "workbench/commandTable.h"
#include "workbench/workbenchFixture.h"

namespace {
// The commands of the menus "Turn" and "Listen", which take a pedal's key.
std::vector<const Command*> pedalCommands() {
  std::vector<const Command*> rows;
  for (const Command& c : commandTable())
    if (c.pedal) rows.push_back(&c);
  return rows;
}

class Shortcuts : public Workbench {
 protected:
  void showActive() {
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  }
  void press(QKeyCombination key) { QTest::keyClick(memo(), key.key(), key.keyboardModifiers()); }
};
}  // namespace

TEST_F(Shortcuts, NoKeyDoesTwoThings) {
  QList<QKeySequence> seen = allMemoKeys();
  // The memo's own editing keys stay the memo's.
  for (auto standard :
       {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::SelectAll,
        QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::SelectNextPage, QKeySequence::SelectPreviousPage})
    seen += QKeySequence::keyBindings(standard);
  int keys = 0;
  for (QAction* action : w->findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) {
      EXPECT_FALSE(seen.contains(key))
          << key.toString().toStdString() << " of " << action->objectName().toStdString();
      seen << key;
      ++keys;
    }
  }
  EXPECT_GT(keys, int(pedalCommands().size()));
  for (const Command* c : pedalCommands())
    for (const QKeySequence& undo : {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
      EXPECT_FALSE(c->keys.contains(undo)) << c->name;
}

TEST_F(Shortcuts, KeysInTheMemoMoveThroughTurnsAndChangeTheSpeed) {
  openXml(writeTurns("talk.xml", 50));
  showActive();
  memo()->setFocus();
  const struct {
    QKeyCombination key;
    int turn;
  } steps[] = {
      {Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::ALT | Qt::Key_Right, 2}, {QKeyCombination(Qt::Key_MediaNext), 3},
      {Qt::ALT | Qt::Key_PageDown, 13}, {Qt::ALT | Qt::Key_End, 49},  {Qt::CTRL | Qt::Key_PageDown, 0},
      {Qt::ALT | Qt::Key_Left, 49},     {Qt::ALT | Qt::Key_Home, 0},  {Qt::ALT | Qt::Key_PageUp, 40},
      {Qt::CTRL | Qt::Key_PageUp, 39}};
  for (const auto& step : steps) {
    press(step.key);
    EXPECT_EQ(w->session().currentTurn(), step.turn) << QKeySequence(step.key).toString().toStdString();
  }
  // Plain typing still goes to the memo.
  QTest::keyClicks(memo(), "x");
  EXPECT_TRUE(memo()->toPlainText().contains('x')) << memo()->toPlainText().toStdString();

  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
  EXPECT_EQ(listening()->playbackSpeed(), 1.2);
  press(Qt::CTRL | Qt::SHIFT | Qt::Key_Down);
  EXPECT_EQ(listening()->playbackSpeed(), 1.1);
}

TEST_F(Shortcuts, AltOpensMenusAndTypesNothing) {
  openXml(writeTurns("talk.xml", 3));
  showActive();
  memo()->setFocus();
  const QString before = memo()->toPlainText();
  press(Qt::ALT | Qt::Key_J);  // no menu has J
  EXPECT_EQ(memo()->toPlainText(), before);
  press(Qt::ALT | Qt::Key_I);
  EXPECT_EQ(memo()->toPlainText(), before);
  EXPECT_TRUE(QTest::qWaitFor([&] { return get<QMenu>("miOpen")->isVisible(); }, 1000));
  get<QMenu>("miOpen")->close();
  for (const char* menu : {"miOpen", "miSave", "miHelp", "miTurn", "miListen"})
    EXPECT_TRUE(get<QMenu>(menu)->title().contains('&')) << menu;
}

TEST_F(Shortcuts, ListShowsEveryCommandWithItsKeys) {
  trigger("miShortcuts");
  auto* list = get<QDialog>("formShortcuts");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  auto* table = get<QTableWidget>("sgShortcuts");
  QMap<QString, QString> rows;
  for (int i = 0; i < table->rowCount(); ++i) rows[table->item(i, 0)->text()] = table->item(i, 1)->text();
  const auto native = [](QKeySequence k) { return k.toString(QKeySequence::NativeText); };
  EXPECT_TRUE(rows["Next turn"].startsWith(native(Qt::CTRL | Qt::Key_PageDown) + ", " +
                                           native(Qt::ALT | Qt::Key_Right)))
      << rows["Next turn"].toStdString();
  EXPECT_EQ(rows["Replay the turn"], native(QKeySequence(Qt::Key_F6)));
  EXPECT_EQ(rows["Make a sentence (in the transcription)"], native(Qt::CTRL | Qt::Key_S));
  EXPECT_TRUE(rows.contains("Undo") || rows.keys().filter("Undo").size() == 1);
  for (const Command* c : pedalCommands())
    EXPECT_TRUE(rows.contains(QString::fromLatin1(c->text).remove('&'))) << c->text;
}

TEST_F(Shortcuts, PedalKeyIsAddedRememberedAndRefusedWhenTaken) {
  auto* next = get<QAction>("miNextTurn");
  const int usual = int(next->shortcuts().size());
  w->assignPedalKey("miNextTurn", QKeySequence(Qt::Key_F13));
  EXPECT_TRUE(noErrors());
  EXPECT_EQ(next->shortcuts().size(), usual + 1);
  EXPECT_TRUE(next->shortcuts().contains(QKeySequence(Qt::Key_F13)));
  {
    FakeMediaPlayer other;
    CorrectorWindow again(dialogs, other);
    EXPECT_TRUE(again.findChild<QAction*>("miNextTurn")->shortcuts().contains(QKeySequence(Qt::Key_F13)));
    EXPECT_EQ(again.findChild<QKeySequenceEdit*>("edKey_miNextTurn")->keySequence(),
              QKeySequence(Qt::Key_F13));
  }
  // Taken keys: another command's pedal, a memo command, a letter that types.
  for (QKeySequence taken :
       {QKeySequence(Qt::Key_F13), QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::Key_B),
        QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Z)}) {
    dialogs.errors.clear();
    w->assignPedalKey("miPlayStop", taken);
    EXPECT_EQ(dialogs.errors.size(), 1) << taken.toString().toStdString();
    EXPECT_FALSE(get<QAction>("miPlayStop")->shortcuts().contains(taken) &&
                 !findCommand("miPlayStop")->keys.contains(taken));
  }
  // Cleared: only the usual keys remain, and nothing is remembered.
  w->assignPedalKey("miNextTurn", QKeySequence());
  EXPECT_EQ(next->shortcuts().size(), usual);
  FakeMediaPlayer other;
  CorrectorWindow again(dialogs, other);
  EXPECT_EQ(again.findChild<QAction*>("miNextTurn")->shortcuts().size(), usual);
}

// Closed while a pedal key field has the focus: the field's last signal reaches no
// half-destroyed window (the sanitizers stop the test if it does).
TEST_F(Shortcuts, WindowClosesWithTheFocusInAPedalKeyField) {
  showActive();
  get<QTabWidget>("tcMain")->setCurrentWidget(get<QWidget>("tiSettings"));
  auto* field = get<QKeySequenceEdit>("edKey_miNextTurn");
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }));
  w.reset();
  EXPECT_TRUE(noErrors());
}
