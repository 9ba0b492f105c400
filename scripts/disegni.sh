#!/usr/bin/env bash
# Makes the pictures of docs/disegni.md from the shipped examples: each program run
# with --plot (PNG sheets) and one page of a report typeset with --pdf.
#
#   scripts/disegni.sh BIN_DIR OUT_DIR            writes the pictures into OUT_DIR
#   scripts/disegni.sh --verifica BIN_DIR PAGE    makes them in a scratch folder and
#                                                 checks that every picture PAGE shows
#                                                 is made and kept beside it
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

check=""
if [ "${1:-}" = "--verifica" ]; then check=1; shift; fi
bin="$(cd "${1:?cartella dei programmi}" && pwd)"
if [ -n "$check" ]; then
  page="$(cd "$(dirname "${2:?pagina dei disegni}")" && pwd)/$(basename "$2")"
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
else
  mkdir -p "${2:?cartella delle immagini}"
  out="$(cd "$2" && pwd)"
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch" ${check:+"$out"}' EXIT

# One example: program, data file, picture name; the sheets numbered when several.
plot() {
  (cd "$root" && "$bin/$1" --data "examples/$1/$2" --output "$scratch/relazione.txt" \
      --plot "$out/$3.png" </dev/null >/dev/null)
}
plot zento pianta_edificio.dat zento_pianta_edificio
plot duraz quattro_piani.dat duraz_quattro_piani
plot quarne simmetrico_forza_spostata.dat quarne_simmetrico_forza_spostata

# The first page of a report as a PDF, on a fixed date so the picture stays the same.
(cd "$root" && SOURCE_DATE_EPOCH=1735689600 "$bin/quarne" --data examples/quarne/quattro_piani.dat \
    --output "$scratch/relazione.txt" --pdf "$scratch/relazione.pdf" </dev/null >/dev/null)
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$scratch/relazione.pdf" "$out/quarne_relazione_pagina_1"

[ -n "$check" ] || exit 0
status=0
for picture in $(grep -o 'disegni/[A-Za-z0-9_.-]*\.png' "$page" | sort -u); do
  name="${picture#disegni/}"
  [ -f "$out/$name" ] || { echo "non prodotta dagli esempi: $picture"; status=1; }
  [ -f "$(dirname "$page")/$picture" ] || { echo "manca nella documentazione: $picture"; status=1; }
done
for made in "$out"/*.png; do
  grep -q "disegni/$(basename "$made")" "$page" || { echo "non mostrata nella pagina: $(basename "$made")"; status=1; }
done
[ $status -eq 0 ] && echo "disegni della documentazione: ok"
exit $status
