#!/usr/bin/env bash
# Builds everything, then runs each program on the example data files shipped in
# examples/<program>/ and the design chain telai on the example buildings of
# examples/edificio/. The first report is shown on the screen ("CON"); every other
# run writes its report (and its console text) into build/demo/<program>/ and
# gives one line: program, example, exit status, the files it wrote. One example
# also writes its report as a PDF and its drawing sheets, named at the end. The
# chain's results go into build/edificio/<building>/.
#
#   scripts/demo.sh             one report on the screen, one line per run
#   scripts/demo.sh --verbose   every report on the screen, every summary of the chain
#
# The demo ends with status 1 when a run crashed or ended otherwise than its
# example expects (0, or the number in x.status beside x.dat). Switches and load
# combinations for an example stand beside it: x.switches, x.combinations.
set -euo pipefail
cd "$(dirname "$0")/.."
verbose=""
case "${1:-}" in
  "") ;;
  --verbose) verbose=1 ;;
  *) echo "Uso: scripts/demo.sh [--verbose]" >&2; exit 2 ;;
esac
scripts/build.sh
demo=build/demo
# The example whose report is also typeset as a PDF, with its drawing sheets.
sheets_example=examples/mistro/telaio_tre_campate.dat
report_example=examples/edificio/quattro_piani_a_L.toml   # the chain also writes its calculation report
runs=0
shown=""
wrong=()
sheets_files=()

# The files a run names at its end ("Relazione scritta in R.TXT", "Documento JSON
# scritto in ...", "Tavole scritte in a-1.svg ... a-9.svg (9 file)"), without the words.
# The console is 80 columns wide: a longer line goes on below and is joined again.
unwrapped() {
  tr -d '\r' <"$1" | awk '{ line = line $0 } length($0) != 80 { print line; line = "" } END { if (line != "") print line }'
}
files_named() {
  unwrapped "$1" |
    sed -nE 's/^(Relazione scritta|Documento JSON scritto|Tabelle CSV.* scritte nella cartella|Immagin[ei] dello schermo scritt[ae]|Tavole scritte|Relazione PDF scritta|Traccia dei dati scritta)( in)? //p' |
    paste -sd '|' - | sed 's/|/, /g'
}

outcome_of() {   # status expected
  local status=$1 expected=$2 outcome="stato d'uscita $1"
  [ "$status" -gt 128 ] && outcome="$outcome (terminato dal segnale $((status - 128)))"
  [ "$status" -ne "$expected" ] && outcome="$outcome, atteso $expected"
  echo "$outcome"
}

for program in zento duraz mistro korvel quarne dulik; do
  [ -x "build/bin/$program" ] || continue
  mkdir -p "$demo/$program"
  for data in examples/"$program"/*.dat; do
    [ -f "$data" ] || continue
    name=$(basename "$data" .dat)
    # Switches for an example, when it has them, stand in a file beside it (x.dat: x.switches).
    switches=""
    [ -f "${data%.dat}.switches" ] && switches=$(cat "${data%.dat}.switches")
    # Load combinations for an example stand in a file beside it too (x.dat: x.combinations).
    extra=()
    [ -f "${data%.dat}.combinations" ] && extra=(--combinations "${data%.dat}.combinations")
    [ "$data" = "$sheets_example" ] && extra+=(--pdf "$demo/$program/$name.pdf" --plot "$demo/$program/$name.svg")
    expected=0
    [ -f "${data%.dat}.status" ] && expected=$(tr -d '[:space:]' <"${data%.dat}.status")
    console="$demo/$program/${name}_console.txt"
    status=0
    # Standard input from /dev/null: the key waits do not stop the demo.
    if [ -n "$verbose" ] || [ -z "$shown" ]; then
      echo "=================== $program $switches ${extra[*]} $data ==================="
      # shellcheck disable=SC2086
      "build/bin/$program" $switches "${extra[@]}" --data "$data" --output CON </dev/null | tee "$console" ||
        status=${PIPESTATUS[0]}
      shown=1
      echo "==================="
    else
      # shellcheck disable=SC2086
      "build/bin/$program" $switches "${extra[@]}" --data "$data" --output "$demo/$program/$name.txt" \
        </dev/null >"$console" 2>&1 || status=$?
    fi
    runs=$((runs + 1))
    written=$(files_named "$console")
    [ "$shown" = 1 ] && written="la relazione sullo schermo${written:+, }$written" && shown=2
    if [ "$data" = "$sheets_example" ]; then
      while IFS= read -r line; do sheets_files+=("$line"); done < <(unwrapped "$console" | grep -E '^(Relazione PDF|Tavole) scritt')
    fi
    printf '%-7s %-48s %-24s %s\n' "$program" "$data" "$(outcome_of "$status" "$expected")" "$written"
    [ "$status" -eq "$expected" ] || wrong+=("$program $data: $status invece di $expected")
  done
done

for building in examples/edificio/*.toml; do
  [ -x build/bin/telai ] || break
  name=$(basename "$building" .toml)
  status=0
  report=()
  [ "$building" = "$report_example" ] && report=(--pdf "build/edificio/$name.pdf")
  build/bin/telai "$building" --output "build/edificio/$name" "${report[@]}" </dev/null \
    >"build/edificio-$name-console.txt" 2>&1 || status=$?
  runs=$((runs + 1))
  if [ -n "$verbose" ]; then
    echo "=================== telai $building ==================="
    cat "build/edificio-$name-console.txt"
    [ "$status" -eq 0 ] && cat "build/edificio/$name/riepilogo.txt"
  fi
  summary=""
  [ "$status" -eq 0 ] && summary="build/edificio/$name/riepilogo.txt"
  printf '%-7s %-48s %-24s %s\n' telai "$building" "$(outcome_of "$status" 0)" "$summary"
  [ "$status" -eq 0 ] || wrong+=("telai $building: $status invece di 0")
done

echo "==================="
if [ ${#sheets_files[@]} -gt 0 ]; then
  echo "La relazione in PDF e le tavole di $sheets_example:"
  printf '  %s\n' "${sheets_files[@]}"
fi
report_pdf="build/edificio/$(basename "$report_example" .toml).pdf"
[ -f "$report_pdf" ] && echo "La relazione di calcolo di $report_example: $report_pdf"
[ -n "$verbose" ] || echo "Le altre relazioni sono in $demo/<programma>/ (scripts/demo.sh --verbose le mostra)."
if [ ${#wrong[@]} -gt 0 ]; then
  echo "$runs esecuzioni, ${#wrong[@]} non come atteso:"
  printf '  %s\n' "${wrong[@]}"
  exit 1
fi
echo "$runs esecuzioni, tutte come atteso"
