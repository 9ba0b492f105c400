#!/usr/bin/env bash
# The drawing module takes the project's own functions (output files, errors,
# breaks, texts) from the program that opens it: every program, the chain and every
# other executable given must export each of them, or opening the module fails.
#   module_symbols_test.sh MODULE EXECUTABLE...
set -uo pipefail
module=$1
shift
needs=$(nm -D --undefined-only "$module" | awk '{ print $2 }' | grep '^_ZN5telai' | sort -u)
[[ -n $needs ]] || { echo "FAIL: $module takes nothing from the programs: is it built as a module?"; exit 1; }
failures=0
for executable in "$@"; do
    missing=$(comm -23 <(echo "$needs") <(nm -D --defined-only "$executable" | awk '{ print $3 }' | sort -u))
    if [[ -n $missing ]]; then
        echo "FAIL: $executable does not export what the module takes from it:"
        c++filt <<< "$missing"
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1
echo "the $(wc -l <<< "$needs") functions the module takes are exported by the $# executables"
