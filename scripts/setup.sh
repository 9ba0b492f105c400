#!/usr/bin/env bash
# Installs what the build needs when this machine lacks it (Debian packages).
# Does nothing on a machine that already has everything.
set -euo pipefail
missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v g++ >/dev/null 2>&1 || missing+=(g++)
# CMake's default generator needs make; with Ninja on the machine the build uses it.
command -v make >/dev/null 2>&1 || command -v ninja >/dev/null 2>&1 || missing+=(make)
command -v pkg-config >/dev/null 2>&1 || missing+=(pkg-config)
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
[ -f /usr/include/png.h ] || missing+=(libpng-dev)
[ -f /usr/include/zlib.h ] || missing+=(zlib1g-dev)
[ -f /usr/include/editline/readline.h ] || missing+=(libedit-dev)
[ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
# The building file of the chain (telai).
[ -f /usr/include/toml++/toml.h ] || missing+=(libtomlplusplus-dev)
# The programs' JSON documents read back by the chain.
[ -f /usr/include/simdjson.h ] || missing+=(libsimdjson-dev)
# The modal model of the building (sisma/): the eigenproblem and the frames' condensation.
[ -f /usr/include/eigen3/Eigen/Eigenvalues ] || missing+=(libeigen3-dev)
# The benchmarks at the limits of the tables.
[ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
# The fuzz targets (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes.
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
# The manual pages: scdoc builds them, man checks them in the tests.
command -v scdoc >/dev/null 2>&1 || missing+=(scdoc)
command -v man >/dev/null 2>&1 || missing+=(man-db)
# The Debian package: cpack finds the libraries it depends on with dpkg-shlibdeps.
command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
# The schema check of the JSON documents in the tests.
/usr/bin/python3 -c 'import jsonschema' >/dev/null 2>&1 || missing+=(python3-jsonschema)
# The drawings and the report as a PDF: Cairo through pkg-config, fontconfig, the
# DejaVu faces; the tests read the PDFs back with poppler-utils.
command -v pkg-config >/dev/null 2>&1 || missing+=(pkg-config)
[ -f /usr/include/cairo/cairo.h ] || missing+=(libcairo2-dev)
[ -f /usr/include/fontconfig/fontconfig.h ] || missing+=(libfontconfig-dev)
{ [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] &&
  [ -f /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ]; } || missing+=(fonts-dejavu-core)
{ command -v pdftotext && command -v pdftoppm && command -v pdfinfo; } >/dev/null 2>&1 || missing+=(poppler-utils)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installo: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
