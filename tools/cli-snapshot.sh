#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records what trelisso-cli and velomar-cli print and write for every fixture in
# tests/data, to check that a refactoring leaves the command-line output byte-identical:
#   tools/cli-snapshot.sh build/a /tmp/a; tools/cli-snapshot.sh build/b /tmp/b; diff -r /tmp/a /tmp/b
# Every run gets a folder in OUT_DIR: cmd (one argument a line), stdout, stderr, exit,
# files/ (each file the run wrote) and written (their modes, and the files it removed).
# OUT_DIR is emptied first.
set -u
shopt -s nullglob
if [ $# -ne 2 ]; then echo "Usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; fi
build=$(cd "$1" && pwd) || exit 2
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
# A fixed place: the outputs hold its absolute paths, and two snapshots must compare equal.
work=/tmp/cli-snapshot-work
rm -rf "$work" "$out"
mkdir -p "$work" "$out" && cp -a "$root/tests/data" "$work/data" || exit 2
out=$(cd "$out" && pwd)
umask 022
runs=0
extra=()  # files added to the fixtures for the next runs
hf=       # HF_TOKEN for a run, when set

# snap NAME TOOL ARGS...: runs TOOL on a fresh copy of the fixtures (plus $extra) in
# $work/run and records the result in $out/NAME.
snap() {
  local dir=$out/$1 tool=$2 f
  shift 2
  runs=$((runs + 1))
  mkdir -p "$dir"
  rm -rf "$work/before" "$work/run"
  cp -a "$work/data" "$work/before"
  for f in "${extra[@]}"; do cp -a "$f" "$work/before/"; done
  cp -a "$work/before" "$work/run"
  printf '%s\n' "$tool" "$@" >"$dir/cmd"
  # A bare, fixed environment: no locale, time zone or token of the caller leaks in. HOME
  # lies in the run folder, so whatever the tool writes there is recorded too.
  (cd "$work/run" && env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/run/.home" LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 TZ=UTC ${hf:+HF_TOKEN=$hf} ${LD_LIBRARY_PATH:+LD_LIBRARY_PATH=$LD_LIBRARY_PATH} \
    "$build/app/$tool/$tool" "$@" >"$dir/stdout" 2>"$dir/stderr")
  echo $? >"$dir/exit"
  (cd "$work/run" && find . -type f | sort) | while IFS= read -r f; do
    # cp -a kept the times, so a newer file was written even when its bytes are the same.
    cmp -s "$work/run/$f" "$work/before/$f" && [ ! "$work/run/$f" -nt "$work/before/$f" ] && continue
    mkdir -p "$dir/files/$(dirname "$f")" && cp -p "$work/run/$f" "$dir/files/$f"
  done
  { [ -d "$dir/files" ] && (cd "$dir/files" && find . -type f -printf '%m %P\n' | sort)
    (cd "$work/before" && find . -type f | sort) | while IFS= read -r f; do
      [ -e "$work/run/$f" ] || echo "removed ${f#./}"
    done; } >"$dir/written"
}

# transcript_runs SUBJECT XML: the transcript commands, each on a fresh copy of XML (a
# fixture or one of $extra).
transcript_runs() {
  local s=transcripts/$1 x=$work/run/$2 fa
  snap "$s/subtitles" trelisso-cli subtitles "$x"
  snap "$s/subtitles-speakers" trelisso-cli subtitles "$x" --speakers
  snap "$s/fa-export" trelisso-cli fa-export "$x"
  for fa in "$out/$s/fa-export/files"/*; do
    extra+=("$fa")
    snap "$s/word-export" trelisso-cli word-export "$work/run/${fa##*/}"
    unset 'extra[-1]'
  done
  snap "$s/restructure" trelisso-cli restructure "$x"
  snap "$s/restructure-default-speaker" trelisso-cli restructure "$x" --default-speaker "[SP_1 - Jan]"
  snap "$s/replace" trelisso-cli replace "$x" --search the --replace THE
}

for f in "$work"/data/*.json "$work"/data/*.srt "$work"/data/*.ctm "$work"/data/*.spk; do
  n=${f##*/}
  snap "import/$n" trelisso-cli import "$work/run/$n"
  case $n in
    *.srt | *.json) snap "import-chars120-minimal/$n" trelisso-cli import "$work/run/$n" --chars 120 --minimal ;;
  esac
done

for f in "$work"/data/*.xml; do
  extra=()
  transcript_runs "fixture/${f##*/}" "${f##*/}"
done
for f in "$out"/import*/*/files/*.xml; do
  extra=("$f")
  rel=${f#"$out"/}
  transcript_runs "${rel%%/files/*}/${f##*/}" "${f##*/}"
done
extra=()

# The recordings need not exist: compose only names them.
talk=$work/run/talk.wav
two="$work/run/interview two.mp3"
snap compose/sh-default velomar-cli compose --script-type sh "$talk" --output "$work/run/whisper.sh"
snap compose/sh-en-translate velomar-cli compose --script-type sh "$talk" --language en --translate "$two" \
  --output "$work/run/whisper.sh"
snap compose/sh-whisper-model-cuda velomar-cli compose --script-type sh --engine Whisper --model Large-v2 --cuda \
  --language --- "$talk" "$two" --output "$work/run/whisper.sh"
hf=dummy snap compose/sh-diarize-shutdown velomar-cli compose --script-type sh --diarize --shutdown \
  --model Large-v2 "$talk" --output "$work/run/whisper.sh"
snap compose/cmd-translate velomar-cli compose --script-type cmd --language en --translate "$talk" "$two" \
  --output "$work/run/whisper.bat"
snap velomar-languages velomar-cli languages
snap help/trelisso-cli trelisso-cli --help
snap help/velomar-cli velomar-cli --help
snap help/velomar-cli-compose velomar-cli compose --help

rm -rf "$work"
echo "$runs runs recorded in $out"
