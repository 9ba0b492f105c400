#!/usr/bin/env bash
# The bash completion of the commands, called as bash calls it: for a command line
# whose last word is being completed, the words offered, in a folder with data
# files, other files and folders.
#   completion_test.sh COMPLETIONS_DIR
set -uo pipefail
completions=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir lavori risultati
touch telaio.dat PORTALE.DAT "due piani.dat" note.txt

failures=0
# The words offered for the last of COMMAND WORD..., sorted, joined by "|".
offered() {
    bash --norc --noprofile -c '
        completions=$1; shift
        source "$completions/$1" || exit 1
        registration=$(complete -p "$1") || exit 1
        function=${registration#*-F }; function=${function%% *}
        COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 ))
        "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd"|"
    ' completion "$completions" "$@"
}
# expect "WORDS" COMMAND WORD...: exactly these words are offered.
expect() {
    local expected=$1 words
    shift
    words=$(offered "$@")
    if [[ $words != "$expected" ]]; then
        echo "FAIL: $*: offered [$words], expected [$expected]"
        failures=$((failures + 1))
    fi
}
# among "WORD" COMMAND WORD...: WORD is one of the words offered; "!WORD": it is not.
among() {
    local wanted=$1 words found=no
    shift
    words=$(offered "$@")
    [[ "|$words|" == *"|${wanted#!}|"* ]] && found=yes
    if [[ ($wanted == !* && $found == yes) || ($wanted != !* && $found == no) ]]; then
        echo "FAIL: $*: offered [$words], ${wanted#!} $([[ $wanted == !* ]] && echo "among them" || echo "not among them")"
        failures=$((failures + 1))
    fi
}

# Switches and long options, each program its own; on an empty word both, or the
# options alone for a program without switches.
expect "--data" korvel --da
expect "--csv|--csv-it" korvel --csv
expect "/SI" korvel /s
expect "/I" dulik /i
expect "/C|/I|/R|/SI" mistro /
among "--data" zento ""
among "--png" zento ""
among "!/SI" zento ""
among "/SI" duraz ""
among "--version" duraz ""
among "!--png" duraz ""

# After an option, what it takes: data files and folders (every file when no data
# file matches), an output unit or any file, a folder.
expect "PORTALE.DAT|due piani.dat|lavori|risultati|telaio.dat" korvel --data ""
expect "telaio.dat" korvel /R --data te
expect "due piani.dat" duraz --data "due "
expect "note.txt" quarne --data n
expect "PORTALE.DAT|due piani.dat|lavori|risultati|telaio.dat" korvel --data =
expect "telaio.dat" korvel --data = tel
expect "-|CON|PORTALE.DAT|PRN|due piani.dat|lavori|note.txt|risultati|telaio.dat" dulik --output ""
expect "CON" zento --output c
expect "PORTALE.DAT|due piani.dat|lavori|note.txt|risultati|telaio.dat" mistro --trace ""
expect "lavori|risultati" korvel --csv-it ""
expect "PORTALE.DAT|due piani.dat|lavori|note.txt|risultati|telaio.dat" dulik --combinations ""
expect "note.txt" mistro --combinations n
among "--combinations" korvel ""
among "!--combinations" quarne ""

# The design chain: its building file (and folders) as the word that is not an
# option, on an empty word with the options; a folder after --output, --trace and
# each option of the tables; a file after --pdf and --plot.
touch edificio.toml edificio.txt
expect "--csv|--csv-it|--help|--output|--pdf|--plot|--trace|--version|-h|edificio.toml|lavori|risultati" telai ""
expect "edificio.toml" telai ed
expect "--output" telai edificio.toml --o
expect "--csv|--csv-it" telai edificio.toml --c
expect "lavori|risultati" telai edificio.toml --output ""
expect "risultati" telai edificio.toml --output = ri
expect "lavori|risultati" telai edificio.toml --trace ""
expect "lavori|risultati" telai edificio.toml --csv-it ""
expect "--pdf|--plot" telai edificio.toml --p

if (( failures > 0 )); then
    echo "$failures completions differ from the expected ones"
    exit 1
fi
echo "every completion as expected"
