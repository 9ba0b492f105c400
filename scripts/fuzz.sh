#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each in turn for SECONDS
# (default 60) on its corpus, which starts from the seeds made from the examples
# and grows in build-fuzz/corpus/<target>: the six programs, the data reader, the
# report templates, the combinations file and the chain's reading of a building.
#
#   scripts/fuzz.sh [SECONDS]
#
# A finding (a crash, a sanitizer report, a hang, a leak, a run that differs from
# the same run in a fresh process) fails the script; its reproducer is written into
# fuzz/regressions/<target>/, where it stays as a regression test of the normal
# build once the fault is mended (ctest runs fuzz_regressions_<target>). Each
# target's log is build-fuzz/<target>.log.
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DTELAI_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target telai_fuzzers
python3 fuzz/seeds.py build-fuzz/seeds
# Allocation stacks of four frames in the sanitizer's reports: unwinding the
# default thirty at every allocation slows the program targets by about a tenth
# (a reproducer kept in fuzz/regressions/ replays with the whole stack).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=4}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/leak_suppressions.txt}
status=0
for target in zento duraz mistro korvel quarne dulik reader template combinations chain; do
  corpus=$root/build-fuzz/corpus/$target
  findings=$root/fuzz/regressions/$target
  mkdir -p "$corpus" "$findings"
  log=build-fuzz/$target.log
  # -timeout: a run of a program at its table limits takes well under a second.
  if build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
       -max_len=16384 -print_final_stats=1 -artifact_prefix="$findings/" \
       "$corpus" "$root/build-fuzz/seeds/$target" "$findings" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "$target: ${runs:-?} runs, nothing found"
  else
    status=1
    echo "$target: FINDING (log $log, reproducer in $findings/):"
    grep -E "ERROR|SUMMARY|runtime error|differs|Test unit written" "$log" | head -n 8 || tail -n 20 "$log"
  fi
done
exit $status
