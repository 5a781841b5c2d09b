#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer programs of fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for SECONDS (default 60), one
# after the other, on one core. Corpora grow in fuzz/corpus/<program>/ (seeded from
# tests/data/ and fuzz/seeds/); inputs that crash land in fuzz/artifacts/<program>/.
# A summary of runs and findings ends up in build/fuzz/summary.txt.
#   ./fuzz.sh [SECONDS] [PROGRAM...]
# Environment: TRELISSO_JOBS (build jobs, default 2), TRELISSO_BUILD_LOCK (a file to
# flock around the build, for machines that share their cores between builds).
set -euo pipefail
trelisso_root=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
shift || true
case $seconds in '' | *[!0-9]*) echo "usage: ./fuzz.sh [SECONDS] [PROGRAM...]" >&2; exit 2 ;; esac

. "$trelisso_root/tools/setup.sh"
trelisso_install_missing clang libclang-rt-14-dev

build="$trelisso_root/build/fuzz"
# A program whose code does not compile is reported below and skipped; the others run.
configure_and_build() {
  cmake -S "$trelisso_root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null || return 1
  cmake --build "$build" -j "${TRELISSO_JOBS:-2}" -- -k 0 || echo "fuzz.sh: not every program built" >&2
}
if [ -n "${TRELISSO_BUILD_LOCK:-}" ]; then
  export -f configure_and_build
  export trelisso_root build
  flock "$TRELISSO_BUILD_LOCK" bash -c configure_and_build
else
  configure_and_build
fi

# Per program: its seeds in tests/data (the regression inputs of earlier findings,
# tests/data/fuzz-*, among them) and fuzz/seeds, its longest input, its dictionary.
seeds_of() {
  case $1 in
    fuzz_json_import) echo "tests/data/*.json data/demo/*.json" ;;
    fuzz_srt_import) echo "tests/data/*.srt" ;;
    fuzz_subtitle_check) echo "tests/data/*.srt tests/data/*.vtt" ;;
    fuzz_ctm_import) echo "tests/data/*.ctm tests/data/*.spk" ;;
    fuzz_vtt_import) echo "tests/data/*.vtt" ;;
    fuzz_tsv_import) echo "tests/data/*.tsv" ;;
    fuzz_transcript_xml | fuzz_fa_export) echo "tests/data/*.xml" ;;
    fuzz_word_transcript) echo "tests/data/*.txt" ;;
    fuzz_settings) echo "tests/data/*setting*.xml" ;;
    fuzz_cue_shaping) echo "tests/data/fuzz-cues-*" ;;
    fuzz_wav_header) echo "tests/data/*.wav" ;;
    *) echo "" ;;
  esac
}
max_len_of() {
  case $1 in
    fuzz_json_import | fuzz_transcript_xml | fuzz_fa_export | fuzz_cue_shaping) echo 16384 ;;
    fuzz_settings | fuzz_wav_header) echo 4096 ;;
    *) echo 8192 ;;
  esac
}
dict_of() {
  case $1 in
    fuzz_json_import) echo json ;;
    fuzz_srt_import | fuzz_vtt_import | fuzz_subtitle_check) echo srt ;;
    fuzz_transcript_xml | fuzz_fa_export | fuzz_settings) echo xml ;;
    fuzz_word_transcript) echo fa ;;
    fuzz_wav_header) echo wav ;;
    *) echo "" ;;
  esac
}

programs=("$@")
[ ${#programs[@]} -eq 0 ] && mapfile -t programs < <(grep -v '^$' "$build/targets.txt")

# The programs write each input to a scratch file; memory-backed when there is room.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] && [ -w "$scratch_parent" ] || scratch_parent="$build"
summary="$build/summary.txt"
: >"$summary"
found=0
cd "$trelisso_root"
for p in "${programs[@]}"; do
  exe="$build/$p"
  if [ ! -x "$exe" ]; then
    echo "$p: NOT BUILT" | tee -a "$summary"
    found=1
    continue
  fi
  corpus="fuzz/corpus/$p"
  artifacts="fuzz/artifacts/$p"
  mkdir -p "$corpus" "$artifacts"
  for pattern in $(seeds_of "$p"); do
    for f in $pattern; do [ -f "$f" ] && cp -n "$f" "$corpus/"; done
  done
  [ -d "fuzz/seeds/$p" ] && cp -n fuzz/seeds/"$p"/* "$corpus/" 2>/dev/null || true
  dict=$(dict_of "$p")
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len_of "$p")"
    -print_final_stats=1 -artifact_prefix="$artifacts/")
  [ -n "$dict" ] && args+=(-dict="fuzz/dicts/$dict.dict")
  scratch=$(mktemp -d "$scratch_parent/trelisso-fuzz.XXXXXX")
  log="$build/$p.log"
  echo "== $p: ${seconds}s, corpus $corpus ($(ls "$corpus" | wc -l) inputs)"
  status=0
  TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 "$exe" "${args[@]}" "$corpus" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -1)
  if [ $status -eq 0 ]; then
    echo "$p: ok, ${runs:-? runs}" | tee -a "$summary"
  else
    found=1
    crash=$(grep -o "Test unit written to .*" "$log" | tail -1 || true)
    echo "$p: FINDING (exit $status) after $(grep -c '^#' "$log" || true) status lines; ${crash:-see $log}" |
      tee -a "$summary"
    grep -m 12 -E "ERROR|runtime error|FUZZ FINDING|==[0-9]+==|#[0-9] 0x" "$log" | sed 's/^/    /' || true
  fi
done
echo "Summary in $summary"
exit $found
