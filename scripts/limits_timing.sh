#!/usr/bin/env bash
# The timing tables of the README ("Timing"): every program at the limits of its
# tables, timed as a whole process against `cat` writing the same report bytes to a
# file, in paired runs (the program, then cat, RUNS times); then the steps that take
# the time, from the benchmarks (Google Benchmark, median of their repetitions).
# Each table is headed by the machine it was measured on and its load average
# before and after.
#
#   scripts/limits_timing.sh [--readme] [BUILD_DIR] [RUNS] [PROGRAM_DIR]
#
# (default build, 11, BUILD_DIR/bin): PROGRAM_DIR holds the programs timed, for
# instance the bin folder of a build of an older revision. --readme writes the
# tables into README.md, between its two lines "<!-- limits_timing.sh ... -->",
# instead of printing them.
#
# Every run is started through /usr/bin/time -v (its peak memory) and timed by the
# shell's clock, cat too; a run's ratio is its time over the time of the cat just
# after it, and the table gives the medians. The report's writes are counted once,
# apart, under strace when it is installed.
#
# The data come from the generators of the benchmarks (<program>_bench
# --write-data FILE), so the benchmarks must be built:
#   cmake --build build --target zento_bench duraz_bench mistro_bench korvel_bench quarne_bench dulik_bench
set -euo pipefail

readme=""
if [ "${1:-}" = "--readme" ]; then
    readme=$(cd "$(dirname "$0")/.." && pwd)/README.md
    shift
fi
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
programs=$(cd "${3:-$build/bin}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A switches=([korvel]="/R")
# The figure each whole run is to reach: its time over cat's.
declare -A goals=([zento]="7" [duraz]="4.5" [mistro]="4.5" [korvel]="7, 35 ms" [quarne]="4.5" [dulik]="4.5")

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
load() { cut -d' ' -f1 /proc/loadavg; }
machine() { echo "$(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo)"; }

# Writes of the report file of one run: "N (M of 64 KiB)", or "-" without strace.
report_writes() {
    local dir=$1 program=$2
    if ! command -v strace > /dev/null; then echo "-"; return; fi
    (cd "$dir" && printf 'limiti.dat\nRISULTATI.TXT\n' |
        strace -f -qq -e trace=openat,write -o strace.txt "$programs/$program" ${switches[$program]:-} > /dev/null 2>&1) || true
    awk '
        /openat\(.*"RISULTATI.TXT"/ { fd = $NF }
        fd != "" && $0 ~ ("write\\(" fd ",") { n++; if ($NF == 65536) blocks++ }
        END { printf "%d (%d of 64 KiB)", n, blocks }' "$dir/strace.txt"
}

whole_runs() {
    echo "Whole runs at the limits, $runs paired runs each, $(machine), load average $(load) before and \
LOAD_AFTER after ($(date -u '+%Y-%m-%d %H:%M UTC')):"
    echo
    echo "| program at its limits | report | run | cat of the bytes | ratio | goal | writes of the report | peak memory |"
    echo "|---|---|---|---|---|---|---|---|"
    for program in zento duraz mistro korvel quarne dulik; do
        dir="$work/$program"
        mkdir -p "$dir"
        "$build/bin/${program}_bench" --write-data "$dir/limiti.dat"
        : > "$dir/runs"
        : > "$dir/ratios"
        : > "$dir/copies"
        : > "$dir/peaks"
        for ((i = 0; i < runs; i++)); do
            rm -f "$dir/RISULTATI.TXT" "$dir/copia.txt"
            cd "$dir"
            start=$EPOCHREALTIME
            printf 'limiti.dat\nRISULTATI.TXT\n' |
                /usr/bin/time -v -o time.txt "$programs/$program" ${switches[$program]:-} > /dev/null 2>&1
            end=$EPOCHREALTIME
            run=$(echo "$end - $start" | bc -l)
            grep 'Maximum resident set size' time.txt | awk '{ print $NF }' >> peaks
            start=$EPOCHREALTIME
            /usr/bin/time -v -o copy_time.txt cat RISULTATI.TXT > copia.txt
            end=$EPOCHREALTIME
            copy=$(echo "$end - $start" | bc -l)
            echo "$run" >> runs
            echo "$copy" >> copies
            echo "$run / $copy" | bc -l >> ratios
            cd - > /dev/null
        done
        size=$(stat -c %s "$dir/RISULTATI.TXT")
        writes=$(report_writes "$dir" "$program")
        awk -v p="$program" -v s="$size" -v r="$(median < "$dir/runs")" -v c="$(median < "$dir/copies")" \
            -v q="$(median < "$dir/ratios")" -v g="${goals[$program]}" -v w="$writes" \
            -v m="$(median < "$dir/peaks")" 'BEGIN {
            size = s >= 1e6 ? sprintf("%.1f MB", s / 1e6) : sprintf("%.0f KB", s / 1e3)
            printf "| %s | %s | %.1f ms | %.1f ms | %.1f | %s | %s | %.1f MiB |\n",
                toupper(p), size, 1000 * r, 1000 * c, q, g, w, m / 1024 }'
    done
}

# One line of the steps table from a benchmark: its median time, or the median of
# one of its counters, and the figure it is to reach.
step_line() {
    local label=$1 bench=$2 filter=$3 counter=$4 unit=$5 goal=$6
    "$build/bin/$bench" --benchmark_filter="^$filter\$" --benchmark_repetitions=7 \
        --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null |
        python3 -c '
import json, sys
label, counter, unit, goal = sys.argv[1:5]
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    value = b[counter] if counter != "time" else b["real_time"]
    print(f"| {label} | {value:.1f} {unit} | {goal} |")' "$label" "$counter" "$unit" "$goal"
}

steps() {
    echo "Steps in process, Google Benchmark, median of 7 repetitions, load average $(load) before and \
LOAD_AFTER after:"
    echo
    echo "| step at the limits | now | goal |"
    echo "|---|---|---|"
    step_line "KORVEL report of the results, per printed number" korvel_bench BM_ResultsReportPerNumber \
        ns_per_number ns "12 ns"
    step_line "KORVEL analysis (reading, assembly, elimination, 100 conditions solved and reported)" korvel_bench \
        BM_AnalysisAtTheLimits time ms "-"
    step_line "KORVEL band solve of the 100 conditions" korvel_bench BM_BandSolveOfTheConditions/double_path time ms "-"
    step_line "MISTRO relaxation, per node update" mistro_bench BM_RelaxationAtTheLimits/double_path ns_per_node_update ns "-"
    step_line "DULIK relaxation, per node update" dulik_bench BM_RelaxationAtTheLimits/double_path ns_per_node_update ns "-"
}

# A table with the load average after it, where its heading has the place.
with_load_after() {
    local text
    text=$("$@")
    echo "${text/LOAD_AFTER/$(load)}"
}

tables() {
    with_load_after whole_runs
    echo
    with_load_after steps
}

if [ -z "$readme" ]; then
    tables
    exit 0
fi
begin='<!-- limits_timing.sh: begin -->'
end='<!-- limits_timing.sh: end -->'
if ! grep -qF "$begin" "$readme" || ! grep -qF "$end" "$readme"; then
    echo "limits_timing.sh: README.md has no lines $begin and $end" >&2
    exit 1
fi
tables > "$work/tables.md"
python3 - "$readme" "$work/tables.md" "$begin" "$end" <<'PY'
import sys
readme, tables, begin, end = sys.argv[1:5]
text = open(readme, encoding="utf-8").read()
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
body = open(tables, encoding="utf-8").read().rstrip("\n")
open(readme, "w", encoding="utf-8").write(head + begin + "\n" + body + "\n" + end + tail)
PY
echo "limits_timing.sh: the tables written into $readme"
