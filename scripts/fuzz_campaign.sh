#!/usr/bin/env bash
# The long fuzz campaign: WORKERS processes for each target side by side, each for
# SECONDS, built and run as scripts/fuzz.sh builds and runs them. The workers of a
# target share its corpus, build-fuzz/corpus/<target> (each takes up, every
# second, what the others added), and write a finding's reproducer into
# fuzz/regressions/<target>/.
#
#   scripts/fuzz_campaign.sh SECONDS WORKERS [TARGET[=WORKERS]...]
#   scripts/fuzz_campaign.sh --count [TARGET...]           (the executions so far)
#
# Without targets, the six programs; a target written dulik=6 gets six workers
# instead of WORKERS.
# Each worker's log is build-fuzz/campaign/<target>-<k>.log. At the end, one line
# per target: the executions of all its workers (libFuzzer's final
# number_of_executed_units, summed) and what was found. While the campaign runs,
# --count sums the last "#N" each log shows (libFuzzer writes one at each new
# unit and at each power of two, so the figure runs a little behind). A worker
# takes no SIGINT or SIGTERM (the programs' own break handler has them): it stops
# at SECONDS, or with SIGKILL.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
logs=$root/build-fuzz/campaign
programs=(zento duraz mistro korvel quarne dulik)

# The executions of a target's workers: final figures where a worker has ended,
# the last progress line where it still runs.
executions() {
  local target=$1 total=0 log runs
  for log in "$logs/$target"-*.log; do
    [ -e "$log" ] || continue
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    [ -n "$runs" ] || runs=$(grep -ao '^#[0-9]*' "$log" | tail -n 1 | tr -d '#')
    total=$((total + ${runs:-0}))
  done
  echo "$total"
}

if [ "${1:-}" = "--count" ]; then
  shift
  [ $# -gt 0 ] || set -- "${programs[@]}"
  for target in "$@"; do echo "$target: $(executions "$target") executions"; done
  exit 0
fi

if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz_campaign.sh SECONDS WORKERS [TARGET[=WORKERS]...] | --count [TARGET...]" >&2
  exit 2
fi
seconds=$1 workers=$2
shift 2
[ $# -gt 0 ] || set -- "${programs[@]}"

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ -DTELAI_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target telai_fuzzers
python3 fuzz/seeds.py build-fuzz/seeds
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=4}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/leak_suppressions.txt}
mkdir -p "$logs"

pids=()
names=()
targets=()
for asked in "$@"; do
  target=${asked%%=*}
  count=$workers
  [ "$asked" = "$target" ] || count=${asked#*=}
  targets+=("$target")
  corpus=$root/build-fuzz/corpus/$target
  findings=$root/fuzz/regressions/$target
  mkdir -p "$corpus" "$findings"
  rm -f "$logs/$target"-*.log
  for k in $(seq 1 "$count"); do
    build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "$root/build-fuzz/seeds/$target" "$findings" >"$logs/$target-$k.log" 2>&1 &
    pids+=($!)
    names+=("$target-$k")
  done
done

status=0
failed=" "
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    status=1
    failed+="${names[$i]%-*} "
  fi
done
for target in "${targets[@]}"; do
  if [[ $failed == *" $target "* ]]; then
    echo "$target: $(executions "$target") executions, FINDING (logs $logs/$target-*.log, reproducer in fuzz/regressions/$target/):"
    cat "$logs/$target"-*.log | grep -E "ERROR|SUMMARY|runtime error|differs|Test unit written" | head -n 8 || true
  else
    echo "$target: $(executions "$target") executions, nothing found"
  fi
done
exit $status
