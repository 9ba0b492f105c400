#!/usr/bin/env bash
# The modules of the project (the drawings, the line editor) take the project's own
# functions (output files, errors, breaks, texts) from the program that opens them:
# every program, the chain and every other executable given must export each of
# them, or opening the module fails.
#   module_symbols_test.sh MODULE... -- EXECUTABLE...
set -uo pipefail
modules=()
while (($# > 0)) && [[ $1 != -- ]]; do
    modules+=("$1")
    shift
done
shift
failures=0
for module in "${modules[@]}"; do
    needs=$(nm -D --undefined-only "$module" | awk '{ print $2 }' | grep '^_ZN5telai' | sort -u)
    if [[ -z $needs ]]; then
        echo "FAIL: $module takes nothing from the programs: is it built as a module?"
        failures=$((failures + 1))
        continue
    fi
    for executable in "$@"; do
        missing=$(comm -23 <(echo "$needs") <(nm -D --defined-only "$executable" | awk '{ print $3 }' | sort -u))
        if [[ -n $missing ]]; then
            echo "FAIL: $executable does not export what $(basename "$module") takes from it:"
            c++filt <<< "$missing"
            failures=$((failures + 1))
        fi
    done
    echo "$(basename "$module"): the $(wc -l <<< "$needs") functions it takes are exported by the $# executables"
done
((failures == 0)) || exit 1
