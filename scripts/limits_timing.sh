#!/usr/bin/env bash
# Every program at the limits of its tables, timed as a whole process against cp
# writing the same report bytes to a file: the median of RUNS paired runs (wall
# clock, both started through /usr/bin/time -v, whose own clock counts only
# hundredths), the ratio of the two medians and the peak memory of the run.
#
#   scripts/limits_timing.sh [BUILD_DIR] [RUNS] [PROGRAM_DIR]
#
# (default build, 5, BUILD_DIR/bin): PROGRAM_DIR holds the programs timed, for
# instance the bin folder of a build of an older revision.
#
# The data come from the generators of the benchmarks (<program>_bench
# --write-data FILE), so the benchmarks must be built:
#   cmake --build build --target zento_bench duraz_bench mistro_bench korvel_bench quarne_bench dulik_bench
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
programs=$(cd "${3:-$build/bin}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A switches=([korvel]="/R")

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| program at its limits | report | run | write the bytes | ratio | peak memory |"
echo "|---|---|---|---|---|---|"
for program in zento duraz mistro korvel quarne dulik; do
    dir="$work/$program"
    mkdir -p "$dir"
    "$build/bin/${program}_bench" --write-data "$dir/limiti.dat"
    : > "$dir/runs"
    : > "$dir/copies"
    : > "$dir/peaks"
    for ((i = 0; i < runs; i++)); do
        rm -f "$dir/RISULTATI.TXT" "$dir/copia.txt"
        cd "$dir"
        start=$EPOCHREALTIME
        printf 'limiti.dat\nRISULTATI.TXT\n' |
            /usr/bin/time -v -o time.txt "$programs/$program" ${switches[$program]:-} > /dev/null 2>&1
        end=$EPOCHREALTIME
        echo "$end - $start" | bc -l >> runs
        grep 'Maximum resident set size' time.txt | awk '{ print $NF }' >> peaks
        start=$EPOCHREALTIME
        /usr/bin/time -v -o copy_time.txt cp RISULTATI.TXT copia.txt
        end=$EPOCHREALTIME
        echo "$end - $start" | bc -l >> copies
        cd - > /dev/null
    done
    run=$(median < "$dir/runs")
    copy=$(median < "$dir/copies")
    peak=$(median < "$dir/peaks")
    size=$(stat -c %s "$dir/RISULTATI.TXT")
    awk -v p="$program" -v s="$size" -v r="$run" -v c="$copy" -v m="$peak" 'BEGIN {
        size = s >= 1e6 ? sprintf("%.1f MB", s / 1e6) : sprintf("%.0f KB", s / 1e3)
        printf "| %s | %s | %.3f s | %.3f s | %.1f | %.1f MiB |\n", toupper(p), size, r, c, (c > 0 ? r / c : 0), m / 1024 }'
done
