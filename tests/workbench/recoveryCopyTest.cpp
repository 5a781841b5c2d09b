// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy is taken between other events and written on a thread of its own:
// it holds what a save would write, a change while it is taken is in it, a save leaves
// none behind, and a copy that cannot be written says why.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <utility>

#include "support/testFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
class RecoveryCopy : public Workbench {
 protected:
  // More turns than one slice takes, so a copy is taken in several.
  static constexpr int kTurns = 5000;
  QString path;

  void SetUp() override {
    Workbench::SetUp();
    path = writeTurns("long.xml", kTurns);
    openXml(path);
    get<QCheckBox>("cbAutoSave")->setChecked(false);
    get<QSpinBox>("sbRecoveryCopy")->setValue(1);
  }
  void TearDown() override {
    const QString copy = copyPath();
    w.reset();
    if (!copy.isEmpty()) QFile::remove(copy);
  }
  QString copyPath() const {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery");
    for (const QString& c : folder.entryList({"long-*.xml"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      if (testfiles::readAll(folder.filePath(c)).contains(QFile::encodeName(dir.path())) ||
          QFileInfo(folder.filePath(c)).isDir())
        return folder.filePath(c);
    return {};
  }
  int copiesWritten() const {
    return int(get<QPlainTextEdit>("meExpert")->toPlainText().count("Recovery copy written"));
  }
  void type(const QString& text) {
    memo()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo(), text);
  }
  // What a save of the open document writes, without saving it.
  QByteArray savedBytes() const {
    const QString other = dir.filePath("saved-aside.xml");
    saveConversation(w->session().document().conversation(), other);
    return testfiles::readAll(other);
  }
};

TEST_F(RecoveryCopy, HoldsWhatASaveWritesAndASaveLeavesNoneBehind) {
  type("eerst ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return copiesWritten() == 1; }, 20000));
  const QString copy = copyPath();
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(testfiles::readAll(copy), savedBytes());

  // The next copy takes the kept turns and writes the changed one anew.
  type("dan ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return copiesWritten() == 2; }, 20000));
  EXPECT_EQ(testfiles::readAll(copy), savedBytes());
  EXPECT_TRUE(testfiles::readAll(copy).contains("dan eerst turn 1"));

  // Saved while the next copy is on its way: none is left behind.
  type("zo ");
  auto* timer = get<QTimer>("recoveryTimer");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 20000));
  trigger("miSaveXML");
  EXPECT_FALSE(QFileInfo::exists(copy));
  QTest::qWait(300);
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_EQ(storedText(path, 0), "zo dan eerst turn 1");
  EXPECT_TRUE(noErrors());
}

TEST_F(RecoveryCopy, AChangeWhileTheCopyIsTakenIsInIt) {
  type("eerst ");
  // The first slice went; before the next, the turn already taken changes.
  bool changed = false;
  QObject::connect(get<QTimer>("recoverySlices"), &QTimer::timeout, w.get(), [&] {
    if (std::exchange(changed, true)) return;
    memo()->setPlainText("veranderd tijdens het nemen");
    w->storeTyping();
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return copiesWritten() == 1; }, 20000));
  ASSERT_TRUE(changed);
  const QByteArray copy = testfiles::readAll(copyPath());
  EXPECT_TRUE(copy.contains("veranderd tijdens het nemen"));
  EXPECT_EQ(copy, savedBytes());
}

TEST_F(RecoveryCopy, ACopyThatCannotBeWrittenSaysWhyAndTheNextChangeTriesAgain) {
  type("eerst ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return copiesWritten() == 1; }, 20000));
  const QString copy = copyPath();
  const QByteArray transcript = testfiles::readAll(path);
  // A folder where the copy should go: it cannot replace it.
  ASSERT_TRUE(QFile::remove(copy));
  ASSERT_TRUE(QDir().mkdir(copy));
  type("dan ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.errors.isEmpty(); }, 20000));
  EXPECT_TRUE(dialogs.errors.first().contains(copy)) << dialogs.errors.first().toStdString();
  EXPECT_EQ(testfiles::readAll(path), transcript);
  EXPECT_TRUE(w->session().isModified());

  ASSERT_TRUE(QDir().rmdir(copy));
  type("toch ");
  ASSERT_TRUE(QTest::qWaitFor([&] { return copiesWritten() == 2; }, 20000));
  EXPECT_EQ(testfiles::readAll(copy), savedBytes());
  EXPECT_EQ(dialogs.errors.size(), 1);
}
}  // namespace
