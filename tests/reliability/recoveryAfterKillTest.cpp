// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, killed with SIGKILL while it holds unsaved typing, gives the typing
// back when it is started again on the same transcript. Driven on a virtual X display
// with xdotool, as a user would: click into the text, type, wait for the recovery copy,
// kill; start again, answer Restore, save.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/testFiles.h"

namespace {
const char* kDrive = R"sh(
set -u
app=$1; dir=$2
export HOME=$dir/home XDG_DATA_HOME=$dir/home/share ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=xcb
window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }
"$app" "$dir/talk.xml" > "$dir/first.log" 2>&1 &
first=$!
w=$(window "talk.xml") || { echo "first window did not appear"; exit 2; }
eval "$(xdotool getwindowgeometry --shell "$w")"
xdotool mousemove $((X + 700)) $((Y + 200)) click 1
sleep 0.5
xdotool type --delay 40 "KILLTEST "
# The recovery copy comes within its 30 s.
for i in $(seq 1 90); do
  ls "$dir"/home/share/Trelisso/recovery/talk-*.xml > /dev/null 2>&1 && break
  sleep 0.5
done
ls "$dir"/home/share/Trelisso/recovery/talk-*.xml > /dev/null 2>&1 || { echo "no recovery copy"; kill -9 $first; exit 3; }
kill -9 $first
wait $first 2> /dev/null
"$app" "$dir/talk.xml" > "$dir/second.log" 2>&1 &
second=$!
q=$(window "Trelisso") || { echo "no restore question"; kill $second; exit 4; }
sleep 1
xdotool key --window "$q" Return
w=$(window "talk.xml") || { echo "second window did not appear"; kill $second; exit 5; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$w")"
# Save (Shift+F12) with the memo in focus, then leave.
xdotool mousemove $((X + 700)) $((Y + 200)) click 1
sleep 0.5
xdotool key shift+F12
for i in $(seq 1 40); do
  grep -q KILLTEST "$dir/talk.xml" && break
  sleep 0.5
done
kill $second 2> /dev/null
exit 0
)sh";

TEST(RecoveryAfterKill, TheRealProgramGivesTheTypingBack) {
  for (const char* tool : {"xvfb-run", "xdotool"})
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
      GTEST_SKIP() << tool << " is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(testfiles::dataPath("restructure-speakers.xml"), dir.filePath("talk.xml")));
  QFile::setPermissions(dir.filePath("talk.xml"), QFile::ReadOwner | QFile::WriteOwner);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("xvfb-run"), {"-a", "-s", "-screen 0 1400x900x24", "bash", "-c", QString::fromLatin1(kDrive),
                                       "drive", QStringLiteral(TRELISSO_APP), dir.path()});
  ASSERT_TRUE(p.waitForFinished(200000));
  const QByteArray log = p.readAll();
  ASSERT_EQ(p.exitCode(), 0) << log.toStdString();
  const QByteArray saved = testfiles::readAll(dir.filePath("talk.xml"));
  EXPECT_TRUE(saved.contains("KILLTEST")) << log.toStdString() << "\n" << saved.toStdString();
}
}  // namespace
