// SPDX-License-Identifier: GPL-3.0-or-later
// What the window remembers between runs, and "Reset settings".
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequenceEdit>
#include <QPushButton>
#include <QScreen>

#include "workbench/workbenchFixture.h"

// Changes settings through the window's own controls, replaces the window by a new one and checks
// what the new one shows and uses. The restart closes the window before destroying it, and the
// next window reads the same remembered settings. One shared helper gives every listed setting a
// value that differs from its start value, so the restart test can tell remembered from forgotten
// and the reset test can tell reset from untouched. Window size, splitter columns, playback speed
// and a pedal key are set by the tests themselves.
class RememberedSettings : public Workbench {
 protected:
  // The player's video picture went with the first window.
  FakeMediaPlayer secondPlayer;

  // The window goes first: secondPlayer is a member of this derived fixture and is destroyed
  // before the base's members, while the window may still be built on it.
  void TearDown() override { w.reset(); }
  // Closes the window and opens a new one on the same remembered settings.
  void restart() {
    w->close();
    // Destroyed before the next line, because the assignment alone would construct the new window
    // while the old one still existed.
    w.reset();
    w = std::make_unique<CorrectorWindow>(dialogs, secondPlayer);
  }
  QCheckBox* tick(const char* name) const { return get<QCheckBox>(name); }
  QSpinBox* spin(const char* name) const { return get<QSpinBox>(name); }

  // Expert mode with its own ticks, and a changed value in every other setting.
  void changeEverySetting() {
    // The values matter only in being different from the start values that the reset test lists,
    // such as 120 against 250 characters and 700 against 1500 ms. A new setting needs such a value
    // here and a check in both tests.
    tick("cbExpertmode")->setChecked(true);
    tick("cbShowSpeakers")->setChecked(true);
    tick("cbVerruim")->setChecked(true);
    spin("spCharLengte")->setValue(120);
    tick("cbUseSpeakers")->setChecked(true);
    tick("cbKeepWords")->setChecked(true);
    tick("cbAutoLoadAV")->setChecked(false);
    spin("sbTerugtijd")->setValue(700);
    spin("sbShiftTijd")->setValue(2500);
    spin("sbFontSize")->setValue(18);
    spin("sbRecoveryCopy")->setValue(0);
    spin("sbUndoSteps")->setValue(20);
    tick("cbGlueTurns")->setChecked(false);
    tick("cbAutoSave")->setChecked(false);
    get<QComboBox>("cbSubtitleStyle")->setCurrentIndex(1);
    spin("sbMaxChars")->setValue(37);
  }
};

TEST_F(RememberedSettings, EverySettingSurvivesARestart) {
  changeEverySetting();
  restart();
  for (const char* on : {"cbExpertmode", "cbShowSpeakers", "cbVerruim", "cbUseSpeakers", "cbKeepWords"})
    EXPECT_TRUE(tick(on)->isChecked()) << on;
  for (const char* off : {"cbAutoLoadAV", "cbGlueTurns", "cbAutoSave"})
    EXPECT_FALSE(tick(off)->isChecked()) << off;
  EXPECT_EQ(spin("spCharLengte")->value(), 120);
  EXPECT_TRUE(spin("spCharLengte")->isEnabled());
  EXPECT_EQ(label("laChars"), "120 characters per turn");
  EXPECT_EQ(spin("sbTerugtijd")->value(), 700);
  EXPECT_EQ(spin("sbShiftTijd")->value(), 2500);
  EXPECT_EQ(spin("sbFontSize")->value(), 18);
  EXPECT_EQ(spin("sbRecoveryCopy")->value(), 0);
  EXPECT_EQ(spin("sbUndoSteps")->value(), 20);
  EXPECT_EQ(get<QComboBox>("cbSubtitleStyle")->currentIndex(), 1);
  EXPECT_TRUE(spin("sbMaxChars")->isEnabled());
  EXPECT_EQ(spin("sbMaxChars")->value(), 37);
  // The values in use follow the boxes, not only what they show.
  EXPECT_TRUE(w->settings().expertMode);
  EXPECT_EQ(w->settings().charsPerTurn, 120);
  EXPECT_EQ(w->settings().backTimeMs, 700);
  EXPECT_EQ(w->settings().shiftTimeMs, 2500);
  EXPECT_EQ(w->settings().fontSize, 18);
  EXPECT_EQ(w->settings().undoSteps, 20);
  EXPECT_FALSE(w->settings().autoLoadAV);
  // Checks the memo itself, since a remembered number could be shown in the box without being
  // applied.
  EXPECT_EQ(memo()->font().pointSize(), 18);
  EXPECT_TRUE(get<QAction>("miImportJSON")->isVisible());
}

TEST_F(RememberedSettings, TheWindowSizeAndTheSplittersAreRemembered) {
  const QRect screen = w->screen()->availableGeometry();
  // A first start uses most of the screen's height, and never more than all of it.
  EXPECT_GE(w->height(), screen.height() * 7 / 10);
  EXPECT_LE(w->frameGeometry().height(), screen.height() + 1);
  w->show();
  w->resize(700, 560);
  get<QSplitter>("spMemo")->setSizes({350, 300});
  // Lets the resize and the layout take effect before the sizes are read.
  QCoreApplication::processEvents();
  const QSize size = w->size();
  // Read back instead of comparing with 350 and 300, because QSplitter scales the requested sizes
  // to the room it has.
  const QList<int> columns = get<QSplitter>("spMemo")->sizes();
  restart();
  // The new window needs to be shown and laid out as well, or its splitter sizes would not compare
  // with the first window's.
  w->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->size(), size);
  EXPECT_EQ(get<QSplitter>("spMemo")->sizes(), columns);
}

TEST_F(RememberedSettings, ResetBringsEveryStartValueBackAndForgetsTheRest) {
  changeEverySetting();
  // Speed and pedal key are not set by changeEverySetting(), so they show that the reset reaches
  // further than the boxes on the page.
  listening()->setPlaybackSpeed(1.5);
  w->assignPedalKey("miNextTurn", QKeySequence(Qt::Key_F13));
  bool told = false;
  QObject::connect(get<CorrectorSettingsPage>("tiSettings"), &CorrectorSettingsPage::settingsReset, [&] { told = true; });

  // With no answer queued the question counts as No, so the ticks must stay.
  get<QPushButton>("btResetSettings")->click();  // asked, and answered No
  EXPECT_TRUE(tick("cbExpertmode")->isChecked());

  dialogs.answers = {true};
  get<QPushButton>("btResetSettings")->click();
  EXPECT_TRUE(told);
  // Looks in the settings store itself, so a speed that was reset just in the window does not
  // pass.
  EXPECT_FALSE(QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso")).contains("playback/speed"));
  // The open window shows and uses the start values at once, not only after a restart.
  EXPECT_EQ(get<QComboBox>("pbSpeed")->currentData().toDouble(), 1.0);
  EXPECT_TRUE(get<QKeySequenceEdit>("edKey_miNextTurn")->keySequence().isEmpty());
  EXPECT_FALSE(get<QAction>("miNextTurn")->shortcuts().contains(QKeySequence(Qt::Key_F13)));
  // Closing comes after the reset, so old values written back on closing would turn up in the new
  // window.
  restart();
  for (const char* off : {"cbExpertmode", "cbShowSpeakers", "cbVerruim", "cbUseSpeakers", "cbKeepWords"})
    EXPECT_FALSE(tick(off)->isChecked()) << off;
  for (const char* on : {"cbAutoLoadAV", "cbGlueTurns", "cbAutoSave"})
    EXPECT_TRUE(tick(on)->isChecked()) << on;
  EXPECT_EQ(spin("spCharLengte")->value(), 250);
  EXPECT_FALSE(spin("spCharLengte")->isEnabled());
  EXPECT_EQ(spin("sbTerugtijd")->value(), 1500);
  EXPECT_EQ(spin("sbShiftTijd")->value(), 4000);
  EXPECT_EQ(spin("sbFontSize")->value(), 14);
  EXPECT_EQ(spin("sbRecoveryCopy")->value(), 30);
  EXPECT_EQ(spin("sbUndoSteps")->value(), 100);
  EXPECT_TRUE(noErrors());
}
