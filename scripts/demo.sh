#!/usr/bin/env bash
# Builds everything, then runs each program on the example data files shipped in
# examples/<program>/, with the report shown on the screen ("CON").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
for program in zento duraz mistro korvel quarne dulik; do
  [ -x "build/bin/$program" ] || continue
  for data in examples/"$program"/*.dat; do
    [ -f "$data" ] || continue
    # Switches for an example, when it has them, stand in a file beside it (x.dat: x.switches).
    switches=""
    [ -f "${data%.dat}.switches" ] && switches=$(cat "${data%.dat}.switches")
    echo "=================== $program $switches $data ==================="
    # Standard input from /dev/null: the key waits do not stop the demo.
    # shellcheck disable=SC2086
    "build/bin/$program" $switches --data "$data" --output CON </dev/null || true
  done
done
