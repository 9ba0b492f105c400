#!/usr/bin/env bash
# The exports of every program at the limits of its tables: the run alone, then
# with --json and --csv, and for the programs in SHEETS with --pdf and --plot (SVG)
# too, each timed as a whole process (the median of RUNS runs, wall clock) with its
# peak memory from /usr/bin/time -v; the time an export adds is its run's median
# less the median of the run alone.
#
#   scripts/exports_timing.sh [BUILD_DIR] [RUNS] [PROGRAM_DIR] [PROGRAMS] [SHEETS]
#
# (default build, 5, BUILD_DIR/bin, all six, korvel): PROGRAM_DIR holds the
# programs timed, for instance the bin folder of a build of an older revision;
# PROGRAMS and SHEETS lists such as "korvel quarne". (The sheets of DURAZ at its
# limits, one sheet of 100,000 storeys, take minutes.) The data come from the
# generators of the benchmarks (<program>_bench --write-data FILE), as for
# scripts/limits_timing.sh.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
programs=$(cd "${3:-$build/bin}" && pwd)
list=${4:-zento duraz mistro korvel quarne dulik}
sheets=" ${5:-korvel} "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A switches=([korvel]="/R")

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "| program at its limits | run alone | --json | --csv | --pdf | --plot x.svg |"
echo "|---|---|---|---|---|---|"
for program in $list; do
    dir="$work/$program"
    mkdir -p "$dir"
    "$build/bin/${program}_bench" --write-data "$dir/limiti.dat"
    row="| ${program^^}"
    alone=0
    options=("" "--json r.json" "--csv tabelle")
    [[ "$sheets" == *" $program "* ]] && options+=("--pdf r.pdf" "--plot x.svg")
    for option in "${options[@]}"; do
        : > "$dir/times"
        : > "$dir/peaks"
        for ((i = 0; i < runs; i++)); do
            (cd "$dir" && rm -rf RISULTATI.TXT r.json tabelle r.pdf x*.svg)
            cd "$dir"
            start=$EPOCHREALTIME
            # shellcheck disable=SC2086
            printf 'limiti.dat\nRISULTATI.TXT\n' |
                /usr/bin/time -v -o time.txt "$programs/$program" ${switches[$program]:-} $option > /dev/null 2>&1
            end=$EPOCHREALTIME
            echo "$end - $start" | bc -l >> times
            grep 'Maximum resident set size' time.txt | awk '{ print $NF }' >> peaks
            cd - > /dev/null
        done
        t=$(median < "$dir/times")
        m=$(median < "$dir/peaks")
        if [ -z "$option" ]; then
            alone=$t
            row+=$(awk -v t="$t" -v m="$m" 'BEGIN { printf " | %.3f s, %.1f MiB", t, m / 1024 }')
        elif [ "$option" = "--json r.json" ] || [ "$option" = "--csv tabelle" ]; then
            row+=$(awk -v t="$t" -v a="$alone" -v m="$m" 'BEGIN { printf " | +%.0f ms, %.1f MiB", (t - a) * 1000, m / 1024 }')
        else
            row+=$(awk -v t="$t" -v m="$m" 'BEGIN { printf " | %.2f s, %.1f MiB", t, m / 1024 }')
        fi
    done
    [[ "$sheets" == *" $program "* ]] || row+=" | | "
    echo "$row |"
done
