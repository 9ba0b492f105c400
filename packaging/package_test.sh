#!/usr/bin/env bash
# The Debian package built by cpack: named telai, of the project's version, with the
# libraries the programs link and the faces of the drawings among its dependencies, installing the commands, their
# pages (naming /usr/share/doc/telai) and completions, the copyright and the
# changelog, with stripped programs; Debian's checker lintian, when the machine has
# it, finds no error in it.
# The modules (the drawings, the line editor) stand in the package too, stripped
# like the programs.
#   package_test.sh CPACK BUILD_DIR PROJECT_VERSION MODULE_DIR COMMAND...
# (MODULE_DIR: the folder of the modules in the package, usr/lib/telai)
set -uo pipefail
cpack=$1 build_dir=$2 version=$3 module_dir=$4
shift 4
commands=("$@")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
if ! "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$root" > "$root/cpack.log" 2>&1; then
    cat "$root/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$(ls "$root"/telai_"$version"_*.deb 2> /dev/null)
if [[ ! -f $deb ]]; then
    ls "$root"
    echo "FAIL: no package telai_${version}_*.deb"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

[[ $(dpkg-deb -f "$deb" Package) == telai ]] || fail "package name $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libpng16-16 libedit2 libcairo2 libtomlplusplus3 libsimdjson14 fonts-dejavu-core; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$root/files"
files=$root/files
for command in "${commands[@]}"; do
    for file in usr/bin/$command usr/share/man/man1/$command.1.gz usr/share/man/it/man1/$command.1.gz \
                usr/share/bash-completion/completions/$command; do
        [[ -f $files/$file ]] || fail "the package lacks $file"
    done
    readelf -S "$files/usr/bin/$command" 2> /dev/null | grep -q '\.symtab' && fail "usr/bin/$command is not stripped"
    zcat "$files/usr/share/man/man1/$command.1.gz" | grep -qF "/usr/share/doc/telai/$command" ||
        fail "the page $command.1 does not name /usr/share/doc/telai"
done
for module in "$module_dir/telai-disegni.so" "$module_dir/telai-relazione.so" "$module_dir/telai-terminale.so"; do
    if [[ -f $files/$module ]]; then
        readelf -S "$files/$module" 2> /dev/null | grep -q '\.symtab' && fail "$module is not stripped"
    else
        fail "the package lacks $module"
    fi
done
for file in usr/share/doc/telai/copyright usr/share/doc/telai/changelog.gz; do
    [[ -f $files/$file ]] || fail "the package lacks $file"
done

if command -v lintian > /dev/null; then
    lintian --fail-on error "$deb" > "$root/lintian.txt" 2>&1 || fail "lintian:
$(cat "$root/lintian.txt")"
    grep -E '^[EW]: ' "$root/lintian.txt"
else
    echo "lintian is not installed: the package is not checked by it"
fi

if ((failures > 0)); then
    echo "$failures faults in the package"
    exit 1
fi
echo "the package $(basename "$deb") as expected"
