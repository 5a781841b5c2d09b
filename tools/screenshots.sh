#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's pictures of both windows, docs/screenshots/*.png: Trelisso on a turn
# of the demo interview while it plays, its Speakers tab, and Velomar with three
# recordings and then the script composed for them. Builds a release (as run.sh does), then
# drives the windows on a virtual display (Xvfb) with xdotool and takes the pictures with
# ffmpeg. Everything runs with a temporary HOME, so the user's settings, keyring and files
# stay as they are.
# Run it again whenever a window changes visibly, and look at the pictures.
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")/.." && pwd)
. "$trelisso_root/tools/setup.sh"
trelisso_install_missing
trelisso_build build/release -DCMAKE_BUILD_TYPE=Release -DTRELISSO_TESTS=OFF -DTRELISSO_BENCH=OFF
app=$trelisso_root/build/release/app
out=$trelisso_root/docs/screenshots
mkdir -p "$out"
# A fixed folder: the windows show its paths, and the pictures should not change with
# every run.
work=${TMPDIR:-/tmp}/interviews
if [ -e "$work" ]; then
  echo "$work is in the way: the pictures are taken there; move it aside first" >&2
  exit 1
fi
mkdir "$work"
trap 'rm -rf "$work"' EXIT

# The demo as a user has it after a while: imported, speakers named, the second turn
# split by speaker marks.
mkdir -p "$work/demo" "$work/recordings" "$work/home/share/Velomar"
mkdir -m 700 "$work/home/run"
cp "$trelisso_root"/data/demo/interview.json "$trelisso_root"/data/demo/interview.wav "$work/demo/"
"$app/trelisso-cli/trelisso-cli" import "$work/demo/interview.json" > /dev/null
python3 - "$work/demo/interview.xml" << 'PY'
import sys
path = sys.argv[1]
xml = open(path, encoding="utf-8").read()
xml = xml.replace("<speakers />", """<speakers>
    <speaker id="SP_1" name="Anna" description="asks the questions" role="interviewer" sex="f" context="DEFAULT" />
    <speaker id="SP_2" name="Kees" description="crane driver, retired" role="harbour worker" sex="m" context="" />
  </speakers>""", 1)
said = ("a messenger in the shipping office. What was a normal day like in those years? We started at six. "
        "The ships came in with the tide, and everything was done by hand. Sometimes we worked through the "
        "night to unload the grain. That sounds like hard work. Did")
marked = ("[SP_2 - Kees] a messenger in the shipping office.\n"
          "[SP_1 - Anna] What was a normal day like in those years?\n"
          "[SP_2 - Kees] We started at six. The ships came in with the tide, and everything was done by hand. "
          "Sometimes we worked through the night to unload the grain.\n"
          "[SP_1 - Anna] That sounds like hard work. Did")
at = xml.index(said, xml.index('<transcription id="0002"'))
open(path, "w", encoding="utf-8").write(xml[:at] + marked + xml[at + len(said):])
PY
for name in harbour-1979 harbour-1985 market-day; do cp "$work/demo/interview.wav" "$work/recordings/$name.wav"; done
# The demo speaks English: its spelling is checked as English.
mkdir -p "$work/home/config/Trelisso"
printf '[settings]\nspellLanguage=en_US\n' > "$work/home/config/Trelisso/Trelisso.conf"
cat > "$work/home/share/Velomar/velomarsetting.xml" << XML
<?xml version="1.0"?>
<waarden><titel>Velomar-file</titel><auteur>Zolvaar</auteur><beschrijving>Interviews of the harbour project</beschrijving><leesdir>$work/recordings/</leesdir><hftoken/><taal>Dutch</taal><model>Medium</model><fp>FP16</fp><cuda>true</cuda></waarden>
XML

cat > "$work/drive.sh" << 'SH'
set -euo pipefail
app=$1 work=$2 out=$3
window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep "${4:-1}"; }
# The window as it stands on the screen (there is no window manager to frame it).
shot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" -frames:v 1 "$2"
}

"$app/trelisso/trelisso" "$work/demo/interview.xml" > "$work/trelisso.log" 2>&1 &
pid=$!
w=$(window "interview.xml")
xdotool windowmove "$w" 0 0 windowsize "$w" 1300 760
sleep 1.5
click "$w" 226 703 2  # next turn, which starts playing
shot "$w" "$out/trelisso-turn.png"
click "$w" 250 34     # the Speakers tab
shot "$w" "$out/trelisso-speakers.png"
kill $pid

"$app/velomar/velomar" > "$work/velomar.log" 2>&1 &
pid=$!
w=$(window "Velomar")
xdotool windowmove "$w" 0 0 windowsize "$w" 1200 720
sleep 1.5
click "$w" 63 8 2     # Open: the dialog starts in the recordings' folder
xdotool type --delay 20 '"harbour-1979.wav" "harbour-1985.wav" "market-day.wav"'
xdotool key Return
sleep 1.5
shot "$w" "$out/velomar-files.png"
click "$w" 144 483    # Write to Batch/Bash file
shot "$w" "$out/velomar-script.png"
kill $pid
SH
env HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/home/run" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session bash "$work/drive.sh" "$app" "$work" "$out"
ls "$out"
