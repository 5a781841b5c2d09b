// SPDX-License-Identifier: GPL-3.0-or-later
// One version, the project's, in all four programs and both windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "install/testWindows.h"
#include "support/cliRun.h"

namespace {
// Holds the version string of this build against what users get to see. The four executables are
// run as child processes and their standard output is compared; the two windows are built inside
// the test process on fake dialogs. Each window test triggers its About action first and then
// hands the fakes to expectAbout, which reads the one message recorded there.
const QString kVersion = QStringLiteral(TRELISSO_VERSION);

TEST(Version, EveryProgramAnswersVersionWithoutADisplay) {
  clitest::RunIn noDisplay;
  noDisplay.environment.remove(QStringLiteral("DISPLAY"));
  noDisplay.environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // A platform chosen here, such as offscreen, would let a program start without a display and
  // hide that it needs one.
  noDisplay.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  const struct {
    const char* program;
    const char* name;
  } programs[] = {{TRELISSO_APP, "Trelisso"},
                  {VELOMAR_APP, "Velomar"},
                  {TRELISSO_CLI, "trelisso-cli"},
                  {VELOMAR_CLI, "velomar-cli"}};
  for (const auto& p : programs) {
    const clitest::CliRun r =
        clitest::run(QLatin1String(p.program), {QStringLiteral("--version")}, noDisplay);
    EXPECT_EQ(r.code, 0) << p.name << ": " << r.err.toStdString();
    // Only surrounding whitespace is dropped, so an extra line on standard output fails: with
    // version 1.2.3 the third program must print just "trelisso-cli 1.2.3".
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), QLatin1String(p.name) + QLatin1Char(' ') + kVersion)
        << p.name;
  }
}

// The About box names the program and this build's version, gives the project's licence
// (GPL 3 or later) and each library with its licence.
void expectAbout(const FakeDialogs& dialogs, const QString& program, const QStringList& libraries) {
  // Guards constFirst() against an empty list. A failed ASSERT leaves only this helper, not the
  // calling test.
  ASSERT_EQ(dialogs.infos.size(), 1) << program.toStdString();
  const QString text = dialogs.infos.constFirst();
  // The newline pins the end of the version: if it is 1.2, "Trelisso 1.20" does not pass.
  EXPECT_TRUE(text.startsWith(program + QLatin1Char(' ') + kVersion + QLatin1Char('\n')))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Licence of %1: GNU General Public License, version 3 or any later version "
                                                "(GPL-3.0-or-later)")
                                     .arg(program)))
      << text.toStdString();
  for (const QString& l : libraries)
    EXPECT_TRUE(text.contains(l)) << l.toStdString() << " in " << text.toStdString();
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST(About, TrelissoShowsVersionAndLicencesAndHasItsIcon) {
  TestTrelisso t;
  CorrectorWindow& w = t.window;
  EXPECT_FALSE(w.windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("laTitel"))->text(), QStringLiteral("Trelisso V") + kVersion);
  auto* about = w.findChild<QAction*>(QStringLiteral("miAbout"));
  ASSERT_NE(about, nullptr);
  // trigger() does nothing on a disabled action, so this tells that case from a missing message.
  EXPECT_TRUE(about->isEnabled());
  about->trigger();
  expectAbout(t.dialogs, QStringLiteral("Trelisso"),
              {QStringLiteral("Qt 6."), QStringLiteral("GNU LGPL 3.0"), QStringLiteral("pugixml (MIT)"),
               QStringLiteral("simdjson (Apache 2.0)"), QStringLiteral("GStreamer")});
}

TEST(About, VelomarShowsVersionAndLicencesAndHasItsIcon) {
  TestVelomar t;
  VelomarWindow& w = t.window;
  EXPECT_FALSE(w.windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("laHeader"))->text(), QStringLiteral("Velomar V") + kVersion);
  auto* about = w.findChild<QAction*>(QStringLiteral("miAbout"));
  ASSERT_NE(about, nullptr);
  about->trigger();
  // "Qt 6." stops at the dot, so every 6.x release matches.
  expectAbout(t.dialogs, QStringLiteral("Velomar"),
              {QStringLiteral("Qt 6."), QStringLiteral("pugixml (MIT)"),
               QStringLiteral("QtKeychain (BSD 2-clause)")});
}
}  // namespace
