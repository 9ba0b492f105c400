#!/usr/bin/env bash
# The suite installed into a temporary prefix and used as an engineer uses it, from
# a folder outside the source tree with only the prefix's bin/ added to the PATH:
# each command run by name on every installed example (with the switches and the
# load combinations that stand beside it; the design chain on every installed
# building file), its --help naming the installed guide, its --version the
# package's version; each installed manual page found by man and rendered without
# a warning; each completion installed. The install holds nothing else than the
# programs, their modules (the drawings, the line editor), the documentation, the
# pages and the completion.
# The drawings are made through the installed module; the programs copied without
# it run as before where they draw nothing, refuse --plot, --pdf and --png with
# the module's message, and the chain writes its texts and documents and names
# the sheets it could not draw.
#   install_test.sh CMAKE SOURCE_DIR BUILD_DIR PROJECT_VERSION MODULE_DIR COMMAND...
# (MODULE_DIR: the folder of the modules in the install, lib/telai)
set -uo pipefail
shopt -s nullglob
cmake=$1 source_dir=$2 build_dir=$3 version=$4 module_dir=$5
shift 5
commands=("$@")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
if ! "$cmake" --install "$build_dir" --prefix "$prefix" > "$root/install.log" 2>&1; then
    cat "$root/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
prefix=$(cd "$prefix" && pwd -P)   # --help names the guide by its real path
docdir=$prefix/share/doc/telai
mandir=$prefix/share/man
export PATH=$prefix/bin:$PATH

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# What the install holds.
expected=$root/expected.txt
{
    for command in "${commands[@]}"; do
        echo "bin/$command"
        echo "share/bash-completion/completions/$command"
        echo "share/man/man1/$command.1.gz"
        echo "share/man/it/man1/$command.1.gz"
    done
    (cd "$source_dir" && find docs -type f) | sed 's|^docs/|share/doc/telai/|'
    (cd "$source_dir" && find examples -type f) | sed 's|^|share/doc/telai/|'
    echo "$module_dir/telai-disegni.so"
    echo "$module_dir/telai-relazione.so"
    echo "$module_dir/telai-terminale.so"
    echo "share/doc/telai/copyright"
    echo "share/doc/telai/changelog.gz"
} | LC_ALL=C sort > "$expected"
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$root/installed.txt"
diff "$expected" "$root/installed.txt" > "$root/difference.txt" ||
    fail "the install holds other files than expected (< missing, > extra):
$(cat "$root/difference.txt")"

# The design chain by name, on every installed building file, with the six programs
# it runs found beside it; the results in a folder of the job.
run_chain_examples() {
    local example job status
    local buildings=("$docdir/examples/edificio"/*.toml)
    ((${#buildings[@]} > 0)) || fail "no installed building file in $docdir/examples/edificio"
    for example in "${buildings[@]}"; do
        job=$root/job/telai/$(basename "$example" .toml)
        mkdir -p "$job"
        (cd "$job" && telai "$example" --output risultati < /dev/null > console.txt 2>&1)
        status=$?
        [[ $status == 0 ]] || fail "telai on $(basename "$example"): exit status $status
$(cat "$job/console.txt")"
        for result in riepilogo.txt edificio.json; do
            [[ -s $job/risultati/$result ]] || fail "telai on $(basename "$example"): no $result written"
        done
    done
}

# Each command by name, on every example of its own, in a folder of the job.
for command in "${commands[@]}"; do
    [[ $(command -v "$command") == "$prefix/bin/$command" ]] ||
        fail "$command is not found by name in $prefix/bin"
    examples=()
    if [[ $command == telai ]]; then
        run_chain_examples
    else
        examples=("$docdir/examples/$command"/*.dat)
        ((${#examples[@]} > 0)) || fail "no installed example of $command in $docdir/examples/$command"
    fi
    for example in "${examples[@]}"; do
        job=$root/job/$command/$(basename "$example" .dat)
        mkdir -p "$job"
        switches=""
        [[ -f ${example%.dat}.switches ]] && switches=$(cat "${example%.dat}.switches")
        combinations=()
        [[ -f ${example%.dat}.combinations ]] && combinations=(--combinations "${example%.dat}.combinations")
        expected_status=0
        [[ -f ${example%.dat}.status ]] && expected_status=$(cat "${example%.dat}.status")
        # shellcheck disable=SC2086  # the switches are separate words
        (cd "$job" && "$command" $switches "${combinations[@]}" --data "$example" --output RISULTATI.TXT \
            < /dev/null > console.txt 2>&1)
        status=$?
        [[ $status == "$expected_status" ]] ||
            fail "$command on $(basename "$example"): exit status $status, expected $expected_status"
        [[ -s $job/RISULTATI.TXT ]] || fail "$command on $(basename "$example"): no report written"
        ((${#combinations[@]} == 0)) || grep -q "INVILUPPO" "$job/RISULTATI.TXT" ||
            fail "$command on $(basename "$example"): no envelope of its combinations in the report"
    done

    help=$("$command" --help)
    grep -qxF "Documentazione: $docdir/$command.md" <<< "$help" ||
        fail "$command --help does not name the installed guide $docdir/$command.md"

    # --version: the program's own version line, then the package's; the page
    # shows the same two.
    program_line=$("$command" --version | sed -n 1p)
    package_line=$("$command" --version | sed -n 2p)
    [[ $package_line == "telai $version" ]] ||
        fail "$command --version: \"$package_line\" instead of \"telai $version\""

    # The pages, found by name and rendered without a warning, the way Debian's
    # checker renders them.
    [[ $(MANPATH=$mandir man -w "$command") == "$mandir/man1/$command.1.gz" ]] ||
        fail "man does not find $command(1) in $mandir/man1"
    [[ $(MANPATH=$mandir man -L it -w "$command") == "$mandir/it/man1/$command.1.gz" ]] ||
        fail "man does not find the Italian $command(1) in $mandir/it/man1"
    for page in "$mandir/man1/$command.1.gz" "$mandir/it/man1/$command.1.gz"; do
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
        [[ -z $warnings ]] || fail "man warns on $page: $warnings"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" 2> /dev/null | tr -s ' ')
        grep -q "^NOME" <<< "$text" || fail "$page is not rendered"
        grep -qF "$docdir/$command.md" <<< "$text" || fail "$page does not name $docdir/$command.md"
        grep -qF "@DOCDIR@" <<< "$text" && fail "$page keeps the mark @DOCDIR@"
        grep -qF "\"$program_line\"" <<< "$text" || fail "$page does not show the version \"$program_line\""
        grep -qF "\"telai $version\"" <<< "$text" || fail "$page does not show the version \"telai $version\""
    done

    # The completion, registered for the command when bash loads it.
    completion=$prefix/share/bash-completion/completions/$command
    bash --norc --noprofile -c 'source "$1" && complete -p "$2"' completion "$completion" "$command" \
        > /dev/null 2>&1 || fail "$completion does not register a completion for $command"
done

# The drawings through the installed module: a plan's screen image, the sheets
# and the report as a PDF of a frame, the spectra of a building with a code.
job=$root/job/disegni
mkdir -p "$job"
(cd "$job" && korvel --data "$docdir/examples/korvel/portale.dat" --output RISULTATI.TXT --png schermo.png \
    --plot telaio.svg --pdf relazione.pdf < /dev/null > console.txt 2>&1) ||
    fail "korvel with --png, --plot and --pdf: exit status $?
$(cat "$job/console.txt")"
for drawn in schermo.png telaio-1.svg relazione.pdf; do
    [[ -s $job/$drawn ]] || fail "korvel with the installed module: no $drawn written"
done
seismic=("$docdir/examples/edificio"/*NTC2018.toml)
(cd "$job" && telai "${seismic[0]}" --output edificio < /dev/null > telai.txt 2>&1) ||
    fail "telai on $(basename "${seismic[0]}"): exit status $?"
[[ -s $job/edificio/spettri.pdf ]] || fail "telai with the installed module: no spettri.pdf written"
(cd "$job" && telai "${seismic[0]}" --output relazione --pdf relazione.pdf < /dev/null > relazione.txt 2>&1) ||
    fail "telai --pdf with the installed modules: exit status $?"
[[ -s $job/relazione.pdf ]] || fail "telai --pdf with the installed modules: no relazione.pdf written"

# The programs without the module: what draws nothing runs as before; --plot,
# --pdf and --png are refused with the module's message; the chain writes its
# texts and its document and names the sheets it did not draw.
lone=$root/lone/bin
mkdir -p "$lone"
cp "$prefix/bin"/* "$lone/"
job=$root/job/senza_modulo
mkdir -p "$job"
(cd "$job" && "$lone/duraz" --data "$docdir/examples/duraz/quattro_piani.dat" --output RISULTATI.TXT \
    < /dev/null > console.txt 2>&1) || fail "duraz without the module: exit status $?"
[[ -s $job/RISULTATI.TXT ]] || fail "duraz without the module: no report written"
for option in "--plot telaio.svg" "--pdf relazione.pdf" "--png schermo.png"; do
    # shellcheck disable=SC2086  # the option and its file are separate words
    message=$(cd "$job" && "$lone/korvel" $option --data "$docdir/examples/korvel/portale.dat" \
        --output ALTRO.TXT < /dev/null 2>&1)
    status=$?
    [[ $status == 2 ]] || fail "korvel $option without the module: exit status $status"
    grep -qF "KORVEL: l'opzione ${option%% *} non si pu" <<< "$message" && grep -qF "telai-disegni.so non si trova" <<< "$message" ||
        fail "korvel $option without the module: \"$message\""
    [[ ! -e $job/ALTRO.TXT ]] || fail "korvel $option without the module wrote its report"
done
(cd "$job" && "$lone/telai" "${seismic[0]}" --output edificio < /dev/null > telai.txt 2>&1) ||
    fail "telai without the module: exit status $?
$(cat "$job/telai.txt")"
message=$(cd "$job" && "$lone/telai" "${seismic[0]}" --output altro --pdf relazione.pdf < /dev/null 2>&1)
status=$?
[[ $status == 2 ]] && grep -qF "l'opzione --pdf non si pu" <<< "$message" && [[ ! -e $job/altro ]] ||
    fail "telai --pdf without the modules: exit status $status, \"$message\""
for result in riepilogo.txt edificio.json azione_sismica.txt; do
    [[ -s $job/edificio/$result ]] || fail "telai without the module: no $result written"
done
[[ ! -e $job/edificio/spettri.pdf ]] || fail "telai without the module wrote spettri.pdf"
grep -q "^Tavole non disegnate: spettri.pdf (il modulo dei disegni telai-disegni.so non si trova" "$job/telai.txt" ||
    fail "telai without the module does not name spettri.pdf: $(tail -2 "$job/telai.txt")"

if ((failures > 0)); then
    echo "$failures faults in the install"
    exit 1
fi
echo "the install of ${#commands[@]} commands as expected"
