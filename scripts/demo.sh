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
    echo "=================== $program  $data ==================="
    # Standard input from /dev/null: the key waits do not stop the demo.
    "build/bin/$program" --data "$data" --output CON </dev/null || true
  done
done
