// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "support/fakeDialogs.h"
#include "support/fakeMediaPlayer.h"
#include "transcript/transcriptDocument.h"
#include "workbench/correctorWindow.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/listeningPanel.h"
#include "workbench/recordingPanel.h"

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One turn of a test transcript.
struct TestTurn {
  int start;
  int end;
  QString text;
  QString speaker = QStringLiteral("A");
};

// A window with fake dialogs and player, and a folder for its files.
class Workbench : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  FakeDialogs dialogs;
  FakeMediaPlayer player;
  std::unique_ptr<CorrectorWindow> w;
  QTemporaryDir configDir;  // what the window remembers between runs, per test

  void SetUp() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir.path());
    w = std::make_unique<CorrectorWindow>(dialogs, player);
  }

  template <class T>
  T* get(const char* name) const {
    T* widget = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString label(const char* name) const { return get<QLabel>(name)->text(); }
  void trigger(const char* action) const { get<QAction>(action)->trigger(); }
  void click(const char* button) const { get<QToolButton>(button)->click(); }
  QPlainTextEdit* memo() const { return get<QPlainTextEdit>("meTranscriptie"); }
  ListeningPanel* listening() const { return get<ListeningPanel>("paListening"); }
  // No error box was shown; otherwise the messages.
  ::testing::AssertionResult noErrors() const {
    if (dialogs.errors.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dialogs.errors.join("\n").toStdString();
  }

  // Writes a transcript with the turns (numbered from 1, speakers from the list) and
  // returns its path.
  QString writeTranscript(const QString& name, const std::vector<TestTurn>& turns,
                          const QStringList& speakers = {}) const {
    TranscriptDocument c;
    c.create(dir.filePath(name));
    for (const QString& s : speakers) {
      const XmlSpeaker sp = c.speakers().add();
      sp.setId(s.section(QStringLiteral(" - "), 0, 0));
      sp.setName(s.section(QStringLiteral(" - "), 1));
    }
    for (const TestTurn& t : turns) {
      const XmlTurn turn = c.addTurn();
      turn.setStartTime(t.start);
      turn.setEndTime(t.end);
      turn.setSpeakerId(t.speaker);
      turn.recognition().setUtterance(t.text);
      turn.transcription().setUtterance(t.text);
    }
    c.save(c.fileName());
    return c.fileName();
  }

  // n turns of one second each, the text of turn i being "turn i".
  QString writeTurns(const QString& name, int n) const {
    std::vector<TestTurn> turns;
    for (int i = 1; i <= n; ++i) turns.push_back({(i - 1) * 1000, i * 1000, QStringLiteral("turn %1").arg(i)});
    return writeTranscript(name, turns);
  }

  // Opens through "Open XML", the dialog answering path.
  void openXml(const QString& path) {
    dialogs.files.push_back(path);
    trigger("miOpenXML");
  }

  // The transcription of turn i (from 0) as the file at path holds it.
  static QString storedText(const QString& path, int i) {
    TranscriptDocument c;
    c.load(path);
    return c.dialogue().turn(i).transcription().utterance();
  }
};
