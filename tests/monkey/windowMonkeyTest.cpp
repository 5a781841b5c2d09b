// SPDX-License-Identifier: GPL-3.0-or-later
// A monkey for the real corrector window: random keys, clicks, context menus, menu
// commands and answers to its questions, on the demo interview with its recording played
// by the real player. Nothing may crash or trip a sanitizer, and what is saved at the end
// opens again. In process (offscreen unless QT_QPA_PLATFORM says otherwise), so a run is
// given by its seed and every sanitizer report stops it where the fault is:
//   TRELISSO_MONKEY_SECONDS=600 TRELISSO_MONKEY_SEED=7 test_monkey
// (defaults: 120 s, seed 1). Timers and the player make a run differ a little from one
// machine to the next; the steps taken are the seed's.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "platform/mediaPlayerFactory.h"
#include "support/fakeDialogs.h"
#include "transcript/transcriptDocument.h"
#include "workbench/correctorWindow.h"

namespace {
int fromEnvironment(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok && value > 0 ? value : fallback;
}

class Monkey {
 public:
  Monkey(CorrectorWindow& w, FakeDialogs& dialogs, const QString& folder, unsigned seed)
      : w_(w), dialogs_(dialogs), folder_(folder), rng_(seed) {}

  // Steps until `seconds` have passed; each step starts the next first, so a step that
  // opens a menu's own event loop goes on inside it.
  void run(int seconds) {
    clock_.start();
    limitMs_ = qint64(seconds) * 1000;
    QEventLoop loop;
    done_ = [&loop] { loop.quit(); };
    next();
    loop.exec();
  }
  long steps() const { return steps_; }

 private:
  int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
  bool chance(int percent) { return pick(100) < percent; }

  void next() {
    QTimer::singleShot(pick(15), &w_, [this] { step(); });
  }

  void step() {
    if (clock_.elapsed() >= limitMs_) {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      if (done_) std::exchange(done_, nullptr)();
      return;
    }
    ++steps_;
    next();
    // Closed by a random close: open again, as a user starting it again would.
    if (!w_.isVisible()) w_.show();
    answerAhead();
    if (QWidget* popup = QApplication::activePopupWidget()) {
      inPopup(popup);
      return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Only the dialog takes input, as for a user.
      if (chance(15)) {
        modal->close();
      } else {
        randomInput(modal);
      }
      return;
    }
    switch (pick(10)) {
      case 0:
      case 1:
        command();
        break;
      default:
        randomInput(topLevel());
        break;
    }
  }

  // A visible window of the program to work in: mostly the main window.
  QWidget* topLevel() {
    QList<QWidget*> windows;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && !qobject_cast<QMenu*>(t)) windows << t;
    if (windows.isEmpty() || chance(80)) return &w_;
    return windows[pick(int(windows.size()))];
  }

  // The dialogs' answers for the command that may come: files to open, import or save
  // to, and choices and yes/no answers.
  void answerAhead() {
    if (dialogs_.files.size() < 2 && chance(20)) {
      const QStringList names = {"interview.xml", "interview.json", "interview.wav", "monkey.xml",
                                 "monkey.srt",    "monkey.docx",    "monkey.vtt",    "missing/none.xml",
                                 "monkey.json",   "monkey.txt",     ""};
      const QString name = names[pick(int(names.size()))];
      dialogs_.files.push_back(name.isEmpty() ? QString() : QDir(folder_).filePath(name));
    }
    if (dialogs_.choices.size() < 3 && chance(20)) dialogs_.choices.push_back(pick(3));
    if (dialogs_.answers.size() < 3 && chance(20)) dialogs_.answers.push_back(chance(50));
  }

  void command() {
    // Leaving is not for the monkey; the run ends when its time is up.
    static const std::set<QString> kept = {QStringLiteral("miExit")};
    QList<QAction*> actions;
    for (QAction* a : w_.findChildren<QAction*>())
      if (a->isEnabled() && !a->isSeparator() && !a->menu() && !kept.count(a->objectName())) actions << a;
    if (actions.isEmpty()) return;
    QAction* a = actions[pick(int(actions.size()))];
    log(QStringLiteral("command %1").arg(a->objectName().isEmpty() ? a->text() : a->objectName()));
    a->trigger();
  }

  void inPopup(QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu || chance(30)) {
      QTest::keyClick(popup, Qt::Key_Escape);
      if (popup->isVisible()) popup->close();
      return;
    }
    QList<QAction*> actions;
    for (QAction* a : menu->actions())
      if (a->isEnabled() && a->isVisible() && !a->isSeparator() && a->objectName() != QLatin1String("miExit"))
        actions << a;
    if (actions.isEmpty()) {
      menu->close();
      return;
    }
    QAction* a = actions[pick(int(actions.size()))];
    log(QStringLiteral("menu item %1").arg(a->text()));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
  }

  // Keys, clicks, double clicks, wheel turns and context menus on the visible widgets of
  // a window.
  void randomInput(QWidget* window) {
    QList<QWidget*> widgets;
    for (QWidget* c : window->findChildren<QWidget*>())
      if (c->isVisible() && c->isEnabled() && c->width() > 0 && c->height() > 0) widgets << c;
    widgets << window;
    QWidget* target = widgets[pick(int(widgets.size()))];
    const QPoint at(pick(std::max(1, target->width())), pick(std::max(1, target->height())));
    const int what = pick(20);
    if (what < 8) {
      typeKeys();
    } else if (what < 14) {
      QTest::mouseClick(target, chance(85) ? Qt::LeftButton : Qt::MiddleButton, modifiers(), at);
    } else if (what < 16) {
      QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    } else if (what < 18) {
      QWheelEvent wheel(at, target->mapToGlobal(at), {}, QPoint(0, chance(50) ? 120 : -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    } else {
      // Opens the widget's menu, if it has one; it may run an event loop of its own.
      log(QStringLiteral("context menu on %1").arg(target->objectName()));
      QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
      QApplication::sendEvent(target, &menu);
    }
  }

  Qt::KeyboardModifiers modifiers() {
    switch (pick(12)) {
      case 0:
        return Qt::ControlModifier;
      case 1:
        return Qt::ShiftModifier;
      case 2:
        return Qt::AltModifier;
      default:
        return Qt::NoModifier;
    }
  }

  // Text, editing keys and the function keys the commands and the pedal use, to the
  // widget with the focus (the memo when none has it).
  void typeKeys() {
    QWidget* to = QApplication::focusWidget();
    if (!to || !to->isVisible()) to = w_.findChild<QPlainTextEdit*>(QStringLiteral("meTranscriptie"));
    if (!to || !to->isVisible()) to = &w_;
    static const Qt::Key kKeys[] = {
        Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down, Qt::Key_Home,
        Qt::Key_End,       Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2,   Qt::Key_F3,
        Qt::Key_F4,        Qt::Key_F5,     Qt::Key_F6,   Qt::Key_F7,    Qt::Key_F8,  Qt::Key_F9,   Qt::Key_F10,
        Qt::Key_F11,       Qt::Key_F12,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Z, Qt::Key_Y, Qt::Key_A};
    if (chance(50)) {
      static const char kText[] = "abc de [SP_1 - Jan], 12.5 ? ";
      QString text;
      for (int i = 0, n = 1 + pick(8); i < n; ++i) text += QLatin1Char(kText[pick(int(sizeof kText) - 1)]);
      QTest::keyClicks(to, text);
    } else if (chance(10)) {
      // A letter no key of the test keyboard has, as an input method gives it.
      QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
      QApplication::sendEvent(to, &letter);
    } else {
      QTest::keyClick(to, kKeys[pick(int(std::size(kKeys)))], modifiers());
    }
  }

  void log(const QString& what) {
    if (qEnvironmentVariableIsSet("TRELISSO_MONKEY_LOG"))
      std::fprintf(stderr, "%ld %s\n", steps_, qPrintable(what));
  }

  CorrectorWindow& w_;
  FakeDialogs& dialogs_;
  QString folder_;
  std::mt19937 rng_;
  QElapsedTimer clock_;
  qint64 limitMs_ = 0;
  long steps_ = 0;
  std::function<void()> done_;
};

TEST(WindowMonkey, RandomInputOnTheDemoCrashesNothingAndTheSavedTranscriptOpens) {
  const int seconds = fromEnvironment("TRELISSO_MONKEY_SECONDS", 120);
  const unsigned seed = unsigned(fromEnvironment("TRELISSO_MONKEY_SEED", 1));
  std::printf("monkey: seed %u, %d s\n", seed, seconds);
  QTemporaryDir dir;
  // The settings the monkey changes (speed, thresholds, fonts ...) stay its own: the other
  // tests, running beside it or after it, read the shared test settings.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  for (const char* name : {"interview.json", "interview.wav"})
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRELISSO_DEMO "/") + name, dir.filePath(name)));
  FakeDialogs dialogs;
  std::unique_ptr<IMediaPlayer> player = makeMediaPlayer();
  auto w = std::make_unique<CorrectorWindow>(dialogs, *player);
  w->show();
  // As run.sh starts it: the recognizer's result is imported, its recording opened.
  w->openAtStart(dir.filePath("interview.json"));
  ASSERT_TRUE(w->session().isOpen());

  Monkey monkey(*w, dialogs, dir.path(), seed);
  monkey.run(seconds);
  std::printf("monkey: %ld steps, %lld error messages shown\n", monkey.steps(), qlonglong(dialogs.errors.size()));

  // Saved through the window, any question answered with its first choice.
  for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
    QApplication::activeModalWidget()->close();
    QCoreApplication::processEvents();
  }
  dialogs.files.clear();
  dialogs.choices = {0, 0, 0};
  dialogs.answers = {true, true};
  w->storeTyping();
  const QString saved = w->session().fileName();
  if (!saved.isEmpty() && !w->session().isReadOnly()) {
    w->findChild<QAction*>(QStringLiteral("miSaveXML"))->trigger();
    // It opens again with the core, and in a new window.
    TranscriptDocument again;
    EXPECT_NO_THROW(again.load(saved));
    EXPECT_EQ(again.turnCount(), w->session().document().turnCount());
    FakeDialogs otherDialogs;
    auto other = std::make_unique<CorrectorWindow>(otherDialogs, *player);
    w.reset();
    otherDialogs.choices = {1, 1};  // a lock or copy left by the run: open anyway, discard
    otherDialogs.files.push_back(saved);
    other->findChild<QAction*>(QStringLiteral("miOpenXML"))->trigger();
    EXPECT_TRUE(otherDialogs.errors.isEmpty()) << otherDialogs.errors.join("\n").toStdString();
    EXPECT_EQ(other->session().fileName(), saved);
  }
  w.reset();
  // Menus and windows the run left open go now, not with the program's end.
  for (QWidget* t : QApplication::topLevelWidgets()) {
    if (qEnvironmentVariableIsSet("TRELISSO_MONKEY_LOG"))
      std::fprintf(stderr, "left open: %s %s %d\n", t->metaObject()->className(), qPrintable(t->objectName()),
                   int(t->isVisible()));
    t->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery"))
      .removeRecursively();
}
}  // namespace
