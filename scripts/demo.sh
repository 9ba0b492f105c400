#!/usr/bin/env bash
# Builds everything, then runs each program on the example data files shipped in
# examples/<program>/, with the report shown on the screen ("CON"), and the design
# chain telai on the example buildings of examples/edificio/, with its summary
# shown (the results in build/edificio/<building>/). Each run's exit status is
# shown; the demo ends with status 1 when a run crashed or ended otherwise than
# its example expects (0, or the number in x.status beside x.dat). Switches and
# load combinations for an example stand beside it: x.switches, x.combinations.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
runs=0
wrong=()
for program in zento duraz mistro korvel quarne dulik; do
  [ -x "build/bin/$program" ] || continue
  for data in examples/"$program"/*.dat; do
    [ -f "$data" ] || continue
    # Switches for an example, when it has them, stand in a file beside it (x.dat: x.switches).
    switches=""
    [ -f "${data%.dat}.switches" ] && switches=$(cat "${data%.dat}.switches")
    # Load combinations for an example stand in a file beside it too (x.dat: x.combinations).
    combinations=()
    [ -f "${data%.dat}.combinations" ] && combinations=(--combinations "${data%.dat}.combinations")
    expected=0
    [ -f "${data%.dat}.status" ] && expected=$(tr -d '[:space:]' <"${data%.dat}.status")
    echo "=================== $program $switches ${combinations[*]} $data ==================="
    # Standard input from /dev/null: the key waits do not stop the demo.
    status=0
    # shellcheck disable=SC2086
    "build/bin/$program" $switches "${combinations[@]}" --data "$data" --output CON </dev/null || status=$?
    runs=$((runs + 1))
    outcome="stato d'uscita $status"
    [ "$status" -gt 128 ] && outcome="$outcome (terminato dal segnale $((status - 128)))"
    if [ "$status" -eq "$expected" ]; then
      echo "--- $program $data: $outcome"
    else
      echo "*** $program $data: $outcome, atteso $expected"
      wrong+=("$program $data: $status invece di $expected")
    fi
  done
done
for building in examples/edificio/*.toml; do
  [ -x build/bin/telai ] || break
  name=$(basename "$building" .toml)
  echo "=================== telai $building ==================="
  status=0
  build/bin/telai "$building" --output "build/edificio/$name" </dev/null || status=$?
  runs=$((runs + 1))
  [ "$status" -eq 0 ] && cat "build/edificio/$name/riepilogo.txt"
  if [ "$status" -eq 0 ]; then
    echo "--- telai $building: stato d'uscita 0"
  else
    echo "*** telai $building: stato d'uscita $status, atteso 0"
    wrong+=("telai $building: $status invece di 0")
  fi
done
echo "==================="
if [ ${#wrong[@]} -gt 0 ]; then
  echo "$runs esecuzioni, ${#wrong[@]} non come atteso:"
  printf '  %s\n' "${wrong[@]}"
  exit 1
fi
echo "$runs esecuzioni, tutte come atteso"
