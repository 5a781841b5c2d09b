// SPDX-License-Identifier: GPL-3.0-or-later
// Opening AV files, the AV-Data report and playing turns, against the fake player.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <cmath>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
// Player positions and lengths are in these units, while turn times, the timer and the shift spin
// box are in milliseconds, so a test multiplies by E on the player's side only. A position of
// 13500 ms is 135000000.
constexpr qint64 E = 10000;  // media units per millisecond

// Ground shared by the tests below. Each drives the real window through its menus and buttons and
// reads the result from widgets, from w->media() and from the fake player, whose length, picture
// size, position and state a test sets by hand. A recording that a transcript should find must be
// written before openTalk(), because the window looks for it while opening the transcript.
class Playback : public Workbench {
 protected:
  // Turn 1 from 0 to 12000, turn 2 from 12000 to 15000, turn 3 from 15800 to 17000.
  // The transcript names talk.wav next to it.
  QString openTalk() {
    // Turns 1 and 2 touch at 12000, but 800 ms lie between the end of turn 2 and the start of turn
    // 3. That gap tells a glued stop point (15800) from the turn's own end (15000), so changing
    // these times changes the expected values in many tests.
    const QString path = writeTranscript("talk.xml", {{0, 12000, "een"}, {12000, 15000, "twee"}, {15800, 17000, "drie"}});
    openXml(path);
    return path;
  }
  // A 16-bit mono WAV of 16 kHz whose data chunk holds dataBytes bytes.
  QString writeWav(const QString& name, int dataBytes = 320000) const {
    using namespace wavfiles;
    // The default 320000 bytes at 32000 bytes per second make 10 seconds. This is shorter than the
    // 17 seconds of the transcript, which does not matter here because positions come from the
    // fake player and not from the samples.
    return testfiles::write(dir, name,
                            riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(dataBytes, '\0'))}));
  }
  // The path is queued first because the command asks the dialog for a file while it is being
  // triggered. Pushed afterwards, it would be left for the next command.
  void openMenu(const char* entry, const QString& path) {
    dialogs.files.push_back(path);
    trigger(entry);
  }
  void showTurn(int i) { w->showTurn(i); }
  QString look(QToolButton* b) const { return b->property("look").toString(); }
  // The value is laid out as 0xAARRGGBB: the tests expect opaque red, 0xFFFF0000, while a turn
  // plays and beige, 0xFFF5F5DC, otherwise.
  QRgb bar() const { return get<QFrame>("recSpeelStop")->palette().color(QPalette::Window).rgba(); }
  // The contrast ratio of the speaker's name on the bar (WCAG: at least 4.5 to read).
  double nameContrast() const {
    // Relative luminance: each sRGB channel is made linear first, then weighted. Pure red gives
    // 0.2126, so black text on the red bar reaches 0.2626 / 0.05, about 5.3, and white text only
    // 1.05 / 0.2626, about 4.0, which is under the limit.
    const auto luminance = [](const QColor& c) {
      const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
      return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double a = luminance(get<QLabel>("laSpreker")->palette().color(QPalette::WindowText));
    const double b = luminance(get<QFrame>("recSpeelStop")->palette().color(QPalette::Window));
    // The lighter colour goes on top whichever of the two it is, so the ratio is at least 1 and
    // the order of text and bar does not matter.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  }
  // Splitting an empty text still gives one empty string, so last() has an element to return even
  // for an empty memo.
  QString lastLine(QPlainTextEdit* memo) const { return memo->toPlainText().split('\n').last(); }
  QStringList avReport() const { return get<QPlainTextEdit>("meSoundFile")->toPlainText().split('\n'); }
  bool videoTabShown() const {
    return get<QTabWidget>("tcSupport")
        ->isTabVisible(get<QTabWidget>("tcSupport")->indexOf(get<QWidget>("tiVideo")));
  }
};
}  // namespace

TEST_F(Playback, TranscriptOpensItsWavWithTheReportAndPlaysTheFirstTurn) {
  writeWav("talk.wav");
  openTalk();
  ASSERT_TRUE(noErrors());
  // The whole list is compared, so an extra, lost or moved line fails as well. The RIFF length
  // follows from the chunks: 4 for WAVE, 8 + 16 for the format chunk and 8 + 320000 for the data
  // chunk make 320036.
  EXPECT_EQ(avReport(), QStringList({
                            "Number of samples read of talk.wav: 160000",
                            "RIFF:           RIFF",
                            "RIFF length:    320036",
                            "WAVE:           WAVE",
                            "FMT:            fmt ",
                            "InfoLength:     16",
                            "WaveType:       1",
                            "Channels:       1",
                            "Sfrq:           16000",
                            "Bytes/sec:      32000",
                            "Bytes/sample:   2",
                            "Bits/sample:    16",
                            QString(53, '-'),
                            "DataHeader:     data",
                            "DataLength:     320000 bytes",
                            "DataLength:     160000 samples",
                            "DataLength:     10000 MSec",
                            "Duration file:  00:00:10,000",
                        }));
  // In a fixed-width font the values form a column.
  const QFontMetrics report(get<QPlainTextEdit>("meSoundFile")->font());
  // Narrow and wide letters have equal widths only in a fixed-width font, so this catches a
  // fallback to a proportional one.
  EXPECT_EQ(report.horizontalAdvance("iiii"), report.horizontalAdvance("MMMM"));
  EXPECT_EQ(w->media().numBytes, 320000);
  EXPECT_EQ(w->media().numSamples, 160000);
  EXPECT_EQ(w->media().numMSec, 10000);
  EXPECT_TRUE(w->media().soundLoaded);
  EXPECT_FALSE(w->media().videoLoaded);
  EXPECT_EQ(w->media().path, dir.filePath("talk.wav"));
  EXPECT_EQ(player.file, dir.filePath("talk.wav"));
  EXPECT_EQ(label("laAVfile"), "The AV-file talk.wav was loaded");
  EXPECT_EQ(label("laSoundfile"), dir.filePath("talk.wav"));
  EXPECT_TRUE(get<QWidget>("paAudio")->isEnabled());
  // The transcript's own commands leave the tabs and columns alone.
  EXPECT_FALSE(videoTabShown());
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));

  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  // Turn 1 ends at 12000 and turn 2 starts there, so the interval from position 0 is the same
  // whether or not turns are glued.
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), 12000);
  EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "pausetoolbutton");
  EXPECT_EQ(look(get<QToolButton>("btReplay")), "refreshtoolbutton");
  EXPECT_EQ(look(get<QToolButton>("btFF")), "forwardtoolbutton");
  EXPECT_EQ(look(get<QToolButton>("btFB")), "rewindtoolbutton");
  EXPECT_EQ(bar(), 0xFFFF0000u);
}

TEST_F(Playback, TranscriptWithoutItsRecordingOnlySaysSo) {
  openTalk();
  EXPECT_TRUE(noErrors());
  // The absence of the recording is told in the footer and not as an error dialog, and the player
  // is never handed a path. The play button then keeps its look for "nothing loaded".
  EXPECT_EQ(label("laAVfile"),
            "The AV-file talk.wav was not loaded: it is not in " + QDir::toNativeSeparators(dir.path()));
  EXPECT_FALSE(w->media().soundLoaded);
  EXPECT_TRUE(player.file.isEmpty());
  EXPECT_FALSE(get<QWidget>("paAudio")->isEnabled());
  EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "ellipseseditbutton");
  EXPECT_EQ(bar(), 0xFFF5F5DCu);
}

TEST_F(Playback, TranscriptNamingNoRecordingSaysSo) {
  const QString path = writeTranscript("talk.xml", {{0, 12000, "een"}});
  {
    // The saved transcript is loaded again only to blank its recording name. The inner scope ends
    // this second document before the window opens the same path.
    TranscriptDocument c;
    c.load(path);
    c.audioFile().setFilename("");
    c.save(path);
  }
  openXml(path);
  EXPECT_TRUE(noErrors());
  EXPECT_EQ(label("laAVfile"),
            "The transcript names no AV-file: open one with Open Soundfile or Open Videofile");
  EXPECT_TRUE(player.file.isEmpty());
}

// The same recording opened again (the same transcript, or the menu after a failure)
// reports once; another file, or the same one changed, reports again.
TEST_F(Playback, AVReportOncePerFile) {
  // With a WAV report of 18 lines the memo grows as follows: 18 after the transcript, still 18
  // when it is opened again, 36 after other.wav, 54 after the changed talk.wav and 56 after the
  // two lines for talk.mp3.
  const QString wav = writeWav("talk.wav");
  openTalk();
  const int lines = int(avReport().size());
  openTalk();
  EXPECT_EQ(avReport().size(), lines);

  const QString other = writeWav("other.wav", 64000);
  openMenu("miOpenSoundfile", other);
  EXPECT_EQ(avReport().size(), 2 * lines);
  EXPECT_EQ(avReport().last(), "Duration file:  00:00:02,000");

  // Changed on disk: a new report.
  QFile::remove(wav);
  // Same path, but a tenth of the data: 32000 bytes at 32000 per second is the one second expected
  // below. The name alone therefore cannot decide whether a file has been reported.
  writeWav("talk.wav", 32000);
  openMenu("miOpenSoundfile", wav);
  EXPECT_EQ(avReport().size(), 3 * lines);
  EXPECT_EQ(avReport().last(), "Duration file:  00:00:01,000");

  // talk.mp3 is not written to disk in this test. Its reported duration comes from the fake
  // player, so the length must be set before the file is opened.
  player.lengte = 5000 * E;
  openMenu("miOpenSoundfile", dir.filePath("talk.mp3"));
  EXPECT_EQ(avReport().mid(avReport().size() - 2),
            QStringList({"File:           talk.mp3", "Duration audio: 5000ms"}));
  // Going back to the WAV and then to the MP3 shows that reports are remembered for more than the
  // last file: both were reported before, so the count stays at 56.
  openMenu("miOpenSoundfile", wav);
  openMenu("miOpenSoundfile", dir.filePath("talk.mp3"));
  EXPECT_EQ(avReport().size(), 3 * lines + 2);
}

// The speaker's name stays readable on the bar whatever the desktop's text colour.
TEST_F(Playback, SpeakerNameReadableOnTheBarInBothStates) {
  // The palette belongs to the whole application and would leak into later tests. The loop uses
  // EXPECT and not ASSERT, so a failed colour does not return early and the palette is still put
  // back at the end.
  const QPalette desktop = QApplication::palette();
  for (const QColor text : {QColor(Qt::black), QColor(Qt::white), QColor(0x80, 0x00, 0x00)}) {
    SCOPED_TRACE(text.name().toStdString());
    QPalette p = desktop;
    p.setColor(QPalette::WindowText, text);
    QApplication::setPalette(p);
    // The window is built after the palette is set, so its colours are chosen under the text
    // colour being tried. The new window is constructed before the old one is destroyed, so for a
    // moment both exist on the same dialogs and player.
    w = std::make_unique<CorrectorWindow>(dialogs, player);
    writeWav("talk.wav");
    openTalk();
    EXPECT_EQ(bar(), 0xFFFF0000u);
    EXPECT_GE(nameContrast(), 4.5);
    click("btPlayStop");
    EXPECT_EQ(bar(), 0xFFF5F5DCu);
    EXPECT_GE(nameContrast(), 4.5);
  }
  QApplication::setPalette(desktop);
}

TEST_F(Playback, UnreadableWavOfATranscriptIsReportedAndTheTranscriptStillShown) {
  testfiles::write(dir, "talk.wav", "RIFX and then nothing of use");
  openTalk();
  // ASSERT guards the indexing on the next line, which needs an entry in the list.
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "Error: Problems with file reading. Wrong idRIFF (" + dir.filePath("talk.wav") + ")");
  EXPECT_FALSE(w->media().soundLoaded);
  // A WAV whose header is refused does not reach the player, while the turn text and the number of
  // turns are filled in as usual.
  EXPECT_TRUE(player.file.isEmpty());
  EXPECT_EQ(label("laTurnNum"), "1");
  EXPECT_EQ(memo()->toPlainText(), "een");
  EXPECT_EQ(label("laNofT"), "Number of turns is: 3");
}

// Opened from a transcript, a video shows its picture tab; the main tab stays.
TEST_F(Playback, TranscriptNamingAVideoPlaysItAndShowsThePicture) {
  const QString path = writeTranscript("talk.xml", {{0, 12000, "een"}, {12000, 15000, "twee"}});
  {
    TranscriptDocument c;
    c.load(path);
    c.audioFile().setFilename("clip.mp4");
    c.save(path);
  }
  // The content is no real video, but the file has to exist because a transcript's recording is
  // looked up on disk. Size and duration come from the fake player and are set before opening,
  // since the report is read straight afterwards.
  testfiles::write(dir, "clip.mp4", "frames");
  player.lengte = 15000 * E;
  player.beeld = QSizeF(320, 240);
  openXml(path);
  ASSERT_TRUE(noErrors());
  EXPECT_TRUE(w->media().videoLoaded);
  EXPECT_EQ(label("laAVfile"), "The AV-file clip.mp4 was loaded");
  EXPECT_EQ(avReport(), QStringList({"File:           clip.mp4", "Size video:     320*240px",
                                     "Duration video: 15000ms"}));
  EXPECT_TRUE(videoTabShown());
  EXPECT_EQ(get<QTabWidget>("tcSupport")->currentWidget(), get<QWidget>("tiVideo"));
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
}

// One file opened through one menu entry. The footer may hold %1 for the path; where it has none,
// arg() returns the text unchanged. For reportEnd, {""} stands for a memo that is still empty.
struct OpenCase {
  const char* file;
  const char* entry;
  bool wav;    // soundLoaded afterwards
  bool video;  // videoLoaded afterwards
  const char* footer;
  QStringList reportEnd;  // last lines of the AV-Data memo
};

// GoogleTest finds this by the argument's type and uses it to name the case in a failure, so it
// has to stay in the same namespace as OpenCase.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.file << " via " << c.entry; }

class OpenFile : public Playback, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFile, ByItsExtension) {
  const OpenCase& c = GetParam();
  // No talk.wav is written here, so the transcript loads no recording and the report starts empty.
  // The cases that expect {""} depend on that.
  openTalk();
  // The comparison is case-sensitive and matches just the talk.WAV case, whose header is really
  // read. The other names are only paths, which the fake player accepts without a file behind
  // them.
  const QString path = QString::fromLatin1(c.file).endsWith("WAV") ? writeWav(c.file, 64000) : dir.filePath(c.file);
  player.lengte = 61000 * E;
  // The fractions show that the picture size is cut off and not rounded: 640.7 becomes 640, where
  // rounding would give 641.
  player.beeld = QSizeF(640.7, 360.2);
  const int videoTab = get<QTabWidget>("tcSupport")->indexOf(get<QWidget>("tiVideo"));
  openMenu(c.entry, path);
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->media().soundLoaded, c.wav);
  EXPECT_EQ(w->media().videoLoaded, c.video);
  EXPECT_EQ(label("laAVfile"), QString::fromLatin1(c.footer).arg(path));
  const QStringList report = avReport();
  // Only the tail is compared, as long as the case asks for, so a WAV case need not repeat its
  // header lines.
  EXPECT_EQ(report.mid(report.size() - c.reportEnd.size()), c.reportEnd);
  // A kind that is not supported leaves the player untouched, yet the transcript, the path and the
  // label below still take the chosen name.
  EXPECT_EQ(player.file, c.wav || c.video ? path : QString());
  // The transcript names the new recording: a change to save (and to undo).
  EXPECT_EQ(w->session().document().audioFile().filename(), QFileInfo(path).fileName());
  EXPECT_EQ(w->session().document().audioFile().uri(), QDir::toNativeSeparators(dir.path() + "/"));
  EXPECT_TRUE(w->session().isModified());
  EXPECT_EQ(w->media().path, path);
  EXPECT_EQ(label("laSoundfile"), path);
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiSoundData"));
  const bool viaVideo = QLatin1String(c.entry) == QLatin1String("miOpenVideofile");
  // The picture tab follows the menu entry and not the outcome: clip.avi is not loaded, but
  // choosing it through the video entry still shows the tab.
  EXPECT_EQ(get<QTabWidget>("tcSupport")->isTabVisible(videoTab), viaVideo);
  if (c.video) {
    EXPECT_EQ(w->media().videoWidth, 640);
    EXPECT_EQ(w->media().videoHeight, 360);
    // The slider runs in milliseconds, so its maximum is the player's length of 61000 * E divided
    // by E.
    EXPECT_EQ(get<QSlider>("tbVideo")->maximum(), 61000);
    EXPECT_EQ(get<QTabWidget>("tcSupport")->currentWidget(), get<QWidget>("tiVideo"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, OpenFile,
    ::testing::Values(
        OpenCase{"talk.WAV",
                 "miOpenSoundfile",
                 true,
                 false,
                 "Audiofile loaded: %1",
                 {"DataLength:     64000 bytes", "DataLength:     32000 samples", "DataLength:     2000 MSec",
                  "Duration file:  00:00:02,000"}},
        OpenCase{"talk.mp3",
                 "miOpenSoundfile",
                 true,
                 false,
                 "Audiofile loaded: %1",
                 {"File:           talk.mp3", "Duration audio: 61000ms"}},
        OpenCase{
            "talk.m4a", "miOpenSoundfile", true, false, "Audiofile loaded: %1", {"Duration audio: 61000ms"}},
        OpenCase{"clip.mp4",
                 "miOpenVideofile",
                 false,
                 true,
                 "Videofile loaded: %1",
                 {"File:           clip.mp4", "Size video:     640*360px", "Duration video: 61000ms"}},
        OpenCase{
            "clip.MPG", "miOpenVideofile", false, true, "Videofile loaded: %1", {"Duration video: 61000ms"}},
        OpenCase{
            "clip.mpeg", "miOpenVideofile", false, true, "Videofile loaded: %1", {"Duration video: 61000ms"}},
        OpenCase{
            "clip.mts", "miOpenVideofile", false, true, "Videofile loaded: %1", {"Duration video: 61000ms"}},
        OpenCase{
            "clip.m4v", "miOpenVideofile", false, true, "Videofile loaded: %1", {"Duration video: 61000ms"}},
        OpenCase{
            "clip.vob", "miOpenVideofile", false, true, "Videofile loaded: %1", {"Duration video: 61000ms"}},
        // Not a kind the player is given: the footer does not claim it was loaded.
        OpenCase{"talk.ogg", "miOpenSoundfile", false, false, "No video- or sound-file loaded.", {""}},
        OpenCase{"clip.avi", "miOpenVideofile", false, false, "No video- or sound-file loaded.", {""}}));

TEST_F(Playback, MenuRefusesTheSameFileAndABadOne) {
  openTalk();
  const QString wav = writeWav("other.wav");
  openMenu("miOpenSoundfile", wav);
  // Clearing the log here makes the check for "open" below cover the second command alone. The tab
  // is also moved away first, so that a return to the sound data tab can be seen.
  player.calls.clear();
  get<QTabWidget>("tcMain")->setCurrentWidget(get<QWidget>("tiMemo"));
  openMenu("miOpenSoundfile", wav);
  EXPECT_EQ(label("laAVfile"), "Audiofile is already loaded: " + wav);
  EXPECT_TRUE(player.calls.filter("open").isEmpty());
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiSoundData"));

  // A bad file ends the command: the name is kept, nothing else changes.
  const QString bad = testfiles::write(dir, "bad.wav", wavfiles::riff({wavfiles::chunk("fmt ", wavfiles::fmt(1, 8000, 32, 3))}));
  get<QTabWidget>("tcMain")->setCurrentWidget(get<QWidget>("tiMemo"));
  openMenu("miOpenSoundfile", bad);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0], "Error: Problems with file reading. Unknown format (" + bad + ")");
  // After the failure the player still holds the previous WAV although nothing counts as loaded
  // and the path names the bad file. To know whether sound can be used, look at soundLoaded and
  // not at the player's file.
  EXPECT_FALSE(w->media().soundLoaded);
  EXPECT_EQ(w->media().path, bad);
  EXPECT_EQ(w->session().document().audioFile().filename(), "bad.wav");
  EXPECT_EQ(player.file, wav);
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
  // Not loaded, so not refused: chosen again, it is tried again.
  openMenu("miOpenSoundfile", bad);
  ASSERT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(dialogs.errors[1], dialogs.errors[0]);

  // A file that cannot be opened names the system's reason.
  openMenu("miOpenSoundfile", dir.filePath("gone.wav"));
  ASSERT_EQ(dialogs.errors.size(), 3);
  EXPECT_TRUE(dialogs.errors[2].startsWith("Error: Problems with file reading. "))
      << dialogs.errors[2].toStdString();
  // This text comes from the operating system, so the check holds only where its messages are in
  // English and worded this way.
  EXPECT_TRUE(dialogs.errors[2].contains("No such file")) << dialogs.errors[2].toStdString();
}

TEST_F(Playback, VideoReportWaitsForThePlayerAndSetsTheColumns) {
  w->resize(1400, 800);
  w->show();
  openTalk();
  openMenu("miOpenSoundfile", writeWav("talk2.wav"));
  // Qt normally lays out later, from the event loop. Activating the layout by hand applies pending
  // changes now, so the widths read next are current; the window is also shown and made wide
  // enough first.
  get<QWidget>("paLinks")->layout()->activate();
  EXPECT_EQ(get<QSplitter>("spMemo")->sizes().at(0), 480);
  EXPECT_EQ(get<QTabWidget>("tcSupport")->width(), 475);

  // From here the fake player no longer announces a loaded file by itself. The test can look at
  // the state in between, where the footer already names the video but its size is not reported
  // yet, and then emit the signal.
  player.meldtGeladen = false;
  openMenu("miOpenVideofile", dir.filePath("clip.mp4"));
  EXPECT_FALSE(avReport().last().startsWith("Size video"));
  EXPECT_EQ(label("laAVfile"), "Videofile loaded: " + dir.filePath("clip.mp4"));
  // Both values are set before the signal is emitted, because the window reads them from the
  // player while handling it.
  player.beeld = QSizeF(320, 240);
  player.lengte = 5000 * E;
  emit player.mediaLoaded();
  EXPECT_EQ(avReport().mid(avReport().size() - 2),
            QStringList({"Size video:     320*240px", "Duration video: 5000ms"}));
  get<QWidget>("paLinks")->layout()->activate();
  EXPECT_EQ(get<QSplitter>("spMemo")->sizes().at(0), 610);
  EXPECT_EQ(get<QTabWidget>("tcSupport")->width(), 600);
  EXPECT_EQ(get<QTabWidget>("tcSupport")->currentWidget(), get<QWidget>("tiVideo"));
  // Announced once: a second announcement adds nothing.
  const int lines = int(avReport().size());
  emit player.mediaLoaded();
  EXPECT_EQ(avReport().size(), lines);

  emit player.mediaError("Could not demultiplex stream.");
  EXPECT_EQ(label("laAVfile"), "The AV-file clip.mp4 cannot be played: Could not demultiplex stream.");
}

// The interval is the stop point minus the position in milliseconds. The stop point is the start
// of the next turn when glued and the turn's own end otherwise: from 12000 that is 15800 - 12000 =
// 3800 or 15000 - 12000 = 3000.
struct StopCase {
  bool glue;
  int turn;       // index
  qint64 from;    // media units
  int interval;   // ms
  const char* mode;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << "turn " << c.turn << " from " << c.from << (c.glue ? ", glued" : ", not glued");
}

class StopPoint : public Playback, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopPoint, ArmsTheTimerAndLogsThePlay) {
  const StopCase& c = GetParam();
  writeWav("talk.wav");
  openTalk();
  get<QCheckBox>("cbGlueTurns")->setChecked(c.glue);
  showTurn(c.turn);
  // Set after showTurn(), which moves the player to the start of the turn and would overwrite it.
  // playTurn() then arms the timer again from this position.
  player.positie = c.from;
  listening()->playTurn();
  const qint64 end = w->session().turn().endTime();
  EXPECT_EQ(lastLine(get<QPlainTextEdit>("meExpert")),
            QStringLiteral("Turn: %1\tPlay sound from %2\tduring %3\tdeTimer.Interval %4\t%5")
                .arg(c.turn)
                .arg(c.from)
                .arg(end * E - c.from)
                .arg(c.interval)
                .arg(c.mode));
  EXPECT_TRUE(get<QTimer>("deTimer")->isActive());
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), c.interval);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
}

INSTANTIATE_TEST_SUITE_P(Turns, StopPoint,
                         ::testing::Values(StopCase{true, 1, 12000 * E, 3800, "Glued"},
                                           StopCase{false, 1, 12000 * E, 3000, "Original"},
                                           // The last turn always stops at its own end.
                                           StopCase{true, 2, 15800 * E, 1200, "Original"},
                                           // The position is rounded to ms, halves to even.
                                           StopCase{true, 1, 130005000, 2800, "Glued"},
                                           StopCase{true, 1, 130015000, 2798, "Glued"}));

TEST_F(Playback, StopPointAtOrBeforeThePositionStopsAtOnce) {
  writeWav("talk.wav");
  openTalk();
  showTurn(1);
  // The glued stop point is 15800, so the first position leaves 0 ms and the second -200, which
  // must come out as 0 and not as a negative interval. The turn is then ended directly, with the
  // usual step back of 1500 ms, to 14300 and 14500.
  for (const qint64 ms : {15800, 16000}) {
    player.positie = ms * E;
    listening()->playTurn();
    EXPECT_TRUE(lastLine(get<QPlainTextEdit>("meExpert")).endsWith("\tdeTimer.Interval 0\tGlued"))
        << lastLine(get<QPlainTextEdit>("meExpert")).toStdString();
    EXPECT_FALSE(get<QTimer>("deTimer")->isActive());
    EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
    EXPECT_EQ(player.positie, (ms - 1500) * E);
    EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "playtoolbutton");
  }
}

TEST_F(Playback, TimerStopsTheTurnAndStepsBack) {
  writeWav("talk.wav");
  openTalk();
  showTurn(1);
  player.positie = 15800 * E;
  // The timer's handler is called directly, so the test needs no waiting and the position at the
  // stop is exact: 15800 - 1500 = 14300, still inside the turn that starts at 12000.
  listening()->stopTimerFired();
  EXPECT_EQ(player.positie, 14300 * E);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_EQ(bar(), 0xFFF5F5DCu);
  EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "playtoolbutton");

  // Near the start of the recording the step back ends at 0.
  showTurn(0);
  player.positie = 1000 * E;
  listening()->stopTimerFired();
  EXPECT_EQ(player.positie, 0);
}

TEST_F(Playback, TimerFiresOnceOnItsOwn) {
  writeWav("talk.wav");
  openXml(writeTranscript("talk.xml", {{0, 40, "kort"}, {40, 2000, "lang"}}));
  EXPECT_TRUE(get<QTimer>("deTimer")->isSingleShot());
  // interval() keeps the value that was set, also after the timer has fired, so this check does
  // not depend on the speed of the machine. The 2000 ms below is only an upper limit for the event
  // loop to deliver the 40 ms timeout.
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), 40);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player.state() == IMediaPlayer::State::Stopped; }, 2000));
  EXPECT_FALSE(get<QTimer>("deTimer")->isActive());
  EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "playtoolbutton");
}

struct SkipCase {
  const char* button;
  qint64 shift;  // ms
  qint64 from;   // ms, in turn 2 (12000 to 15000, glued to 15800)
  qint64 to;     // ms
};

void PrintTo(const SkipCase& c, std::ostream* os) {
  *os << c.button << " by " << c.shift << " ms from " << c.from << " ms";
}

class Skip : public Playback, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skip, MovesWithinTheTurnAndPlaysOn) {
  const SkipCase& c = GetParam();
  writeWav("talk.wav");
  openTalk();
  get<QSpinBox>("sbShiftTijd")->setValue(int(c.shift));
  showTurn(1);
  // Playback is stopped first, so the Playing state checked after the click can only come from the
  // button. The position is set after stopping and the shift before the click that reads it.
  listening()->stopPlaying();
  player.positie = c.from * E;
  click(c.button);
  EXPECT_EQ(player.positie, c.to * E);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  // Re-armed from the new position to the same stop point.
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), 15800 - c.to);
}

// Forward from 13000 by 4000 would be 17000, past the end, and lands on 14500, 500 ms before the
// turn's end; 12000 + 3000 is exactly the end, 15000, and is kept. Back from 13000 by 4000 would
// be 9000 and is held at the turn's start, 12000.
INSTANTIATE_TEST_SUITE_P(Buttons, Skip,
                         ::testing::Values(SkipCase{"btFF", 4000, 13000, 14500}, SkipCase{"btFF", 2000, 12500, 14500},
                                           SkipCase{"btFF", 2000, 12000, 14000}, SkipCase{"btFF", 3000, 12000, 15000},
                                           SkipCase{"btFB", 4000, 13000, 12000}, SkipCase{"btFB", 2000, 14500, 12500},
                                           SkipCase{"btReplay", 4000, 14000, 12000}));

TEST_F(Playback, SliderSeeksWithinTheTurnWithoutTouchingPlayback) {
  writeWav("talk.wav");
  openTalk();
  showTurn(1);
  auto* slider = get<QSlider>("tbSoundPosition");
  // The value is a percentage of the turn's own length, without the glued gap: 50 gives 12000 +
  // 1500 = 13500 ms, and 33 gives 12000 + 990 = 12990 ms, or 129900000 units.
  slider->setValue(50);
  EXPECT_EQ(player.positie, 13500 * E);
  slider->setValue(33);
  EXPECT_EQ(player.positie, 129900000);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_TRUE(get<QTimer>("deTimer")->isActive());
  showTurn(2);
  // Showing another turn puts the slider back to 0 and the player at that turn's start, so the old
  // percentage is not carried over.
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(player.positie, 15800 * E);
}

TEST_F(Playback, PlayStopToggles) {
  writeWav("talk.wav");
  openTalk();
  click("btPlayStop");
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_EQ(bar(), 0xFFF5F5DCu);
  click("btPlayStop");
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_EQ(bar(), 0xFFFF0000u);
  EXPECT_EQ(look(get<QToolButton>("btPlayStop")), "pausetoolbutton");

  // A file the player could not open: the button does nothing.
  listening()->stopPlaying();
  // Set after stopping, and the call log is cleared next, so any "play" found below must come from
  // one of the two clicks. The timer must stay off too, since there is no sound to stop.
  player.toestand = IMediaPlayer::State::Unavailable;
  player.calls.clear();
  click("btPlayStop");
  click("btReplay");
  EXPECT_TRUE(player.calls.filter("play").isEmpty());
  EXPECT_FALSE(get<QTimer>("deTimer")->isActive());
}
