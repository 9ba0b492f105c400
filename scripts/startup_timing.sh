#!/usr/bin/env bash
# The start of every program and of the chain timed against a bare C main, and the
# design chain of the four-storey example timed whole, for the README's timing
# table: the medians of RUNS paired runs (build/tests/startup_timing, which starts
# each run of a command just after a run of the bare main), in ms.
#
#   scripts/startup_timing.sh [BUILD_DIR] [RUNS] [PROGRAM_DIR]
#
# (default build, 300, BUILD_DIR/bin): PROGRAM_DIR holds the programs timed, for
# instance the bin folder of a build of an older revision. Two ratios for each start: the processes started directly
# (posix_spawn), and each started through /usr/bin/time -v as the table's other
# figures are taken. The chain's line gives its wall time and the time its own
# process spent on a processor (without the seventeen program runs it starts).
# The first line is the floor of a start: a C++ main that does nothing, with the
# C++ run-time and libedit loaded. The targets are built when missing:
#   cmake --build build --target bare_main bare_cxx_main startup_timing
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-300}
programs=$(cd "${3:-$build/bin}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
timer=$build/tests/startup_timing
bare=$build/tests/bare_main
[[ -x $timer && -x $bare && -x $build/tests/bare_cxx_main ]] ||
    cmake --build "$build" --target bare_main bare_cxx_main startup_timing > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Carico della macchina all'inizio: $(cut -d' ' -f1-3 /proc/loadavg); $runs esecuzioni accoppiate, mediane in ms"
echo
echo "| avvio | main C vuoto | comando | rapporto | main C vuoto (time -v) | comando (time -v) | rapporto (time -v) |"
echo "|---|---|---|---|---|---|---|"
example=$source_dir/examples/duraz/quattro_piani.dat
# name | command words
starts=(
    "C++ e libedit, nulla eseguito|$build/tests/bare_cxx_main"
    "duraz --version|$programs/duraz --version"
    "telai --version|$programs/telai --version"
    "duraz, avvio di un'elaborazione (banner, prima domanda, fine dell'input)|$programs/duraz"
    "duraz, elaborazione intera senza disegni|$programs/duraz --data $example --output $work/R.TXT"
    "duraz, elaborazione intera con --plot|$programs/duraz --data $example --output $work/R.TXT --plot $work/d.svg"
)
for start in "${starts[@]}"; do
    name=${start%%|*}
    read -r -a words <<< "${start#*|}"
    read -r b c ratio _ < <("$timer" "$runs" "$bare" -- "${words[@]}")
    read -r tb tc tratio _ < <("$timer" "$runs" --through-time "$bare" -- "${words[@]}")
    echo "| $name | $b | $c | $ratio | $tb | $tc | $tratio |"
done

echo
echo "| catena dell'esempio di quattro piani | intera | il suo processo, sul processore |"
echo "|---|---|---|"
chain_runs=$(( runs / 10 > 10 ? runs / 10 : 10 ))
read -r _ whole _ own < <("$timer" "$chain_runs" "$bare" -- \
    "$programs/telai" "$source_dir/examples/edificio/quattro_piani_a_L.toml" --output "$work/edificio")
echo "| quattro_piani_a_L.toml ($chain_runs esecuzioni) | $whole | $own |"
echo
echo "Carico della macchina alla fine: $(cut -d' ' -f1-3 /proc/loadavg)"
