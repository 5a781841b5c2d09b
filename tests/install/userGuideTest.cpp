// SPDX-License-Identifier: GPL-3.0-or-later
// Help -> User guide (F1) in both windows opens the guide of this build tree, whose
// pictures are there, and whose table of keys is the "Keyboard shortcuts" list; where the
// desktop cannot show it, the window says where it is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include "install/testWindows.h"
#include "support/testFiles.h"

namespace {
// Presses F1 in the shown window and returns the page that opened.
QString openGuideWithF1(QWidget& window, const FakeDialogs& dialogs) {
  auto* guide = window.findChild<QAction*>(QStringLiteral("miUserGuide"));
  if (!guide) return QStringLiteral("no miUserGuide");
  EXPECT_EQ(guide->shortcut(), QKeySequence(Qt::Key_F1));
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
  return dialogs.documents.size() == 1 ? dialogs.documents.constFirst() : QStringLiteral("nothing opened");
}

void expectGuidePage(const QString& page) {
  EXPECT_TRUE(page.endsWith(QLatin1String("/share/trelisso/guide/index.html"))) << page.toStdString();
  ASSERT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
  const QString html = QString::fromUtf8(testfiles::readAll(page));
  static const QRegularExpression picture(QStringLiteral(R"re(<img src="([^"]+)")re"));
  int pictures = 0;
  for (const QRegularExpressionMatch& m : picture.globalMatch(html)) {
    ++pictures;
    EXPECT_TRUE(QFileInfo(QFileInfo(page).dir().filePath(m.captured(1))).isFile()) << m.captured(1).toStdString();
  }
  EXPECT_GE(pictures, 4);
}

TEST(UserGuide, TrelissoOpensItWithF1AndItsKeysAreTheWindows) {
  TestTrelisso t;
  const QString page = openGuideWithF1(t.window, t.dialogs);
  expectGuidePage(page);
  t.dialogs.documentsOpen = false;
  t.window.findChild<QAction*>(QStringLiteral("miUserGuide"))->trigger();
  ASSERT_EQ(t.dialogs.errors.size(), 1);
  EXPECT_TRUE(t.dialogs.errors.constFirst().contains(page)) << t.dialogs.errors.constFirst().toStdString();

  t.window.findChild<QAction*>(QStringLiteral("miShortcuts"))->trigger();
  auto* keys = t.window.findChild<QTableWidget*>(QStringLiteral("sgShortcuts"));
  ASSERT_NE(keys, nullptr);
  const QString html = QString::fromUtf8(testfiles::readAll(page));
  // Undo and Redo take the desktop's own keys, which the guide names in words.
  const QStringList desktopKeys = {QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText),
                                   QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText)};
  int listed = 0;
  for (int row = 0; row < keys->rowCount(); ++row) {
    if (desktopKeys.contains(keys->item(row, 1)->text())) continue;
    ++listed;
    const QString line = QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                             .arg(keys->item(row, 0)->text().toHtmlEscaped(), keys->item(row, 1)->text().toHtmlEscaped());
    EXPECT_TRUE(html.contains(line)) << "the guide lacks " << line.toStdString();
  }
  static const QRegularExpression keyRow(QStringLiteral("<tr><td>"));
  EXPECT_EQ(html.count(keyRow), listed) << "the guide lists keys the window does not have";
}

// Velomar shows no message boxes: where no program shows the guide, its status line
// says where the guide is.
TEST(UserGuide, VelomarOpensItWithF1OrSaysWhereItIs) {
  TestVelomar t;
  const QString page = openGuideWithF1(t.window, t.dialogs);
  expectGuidePage(page);

  t.dialogs.documentsOpen = false;
  t.window.findChild<QAction*>(QStringLiteral("miUserGuide"))->trigger();
  const QString status = t.window.findChild<QLabel*>(QStringLiteral("Label6"))->text();
  EXPECT_TRUE(status.contains(page)) << status.toStdString();
  EXPECT_TRUE(t.dialogs.errors.isEmpty());
}
}  // namespace
