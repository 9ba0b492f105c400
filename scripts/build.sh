#!/usr/bin/env bash
# Builds the six programs into build/bin (release flags of the project).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# shellcheck source=scripts/cmake_generator.sh
. scripts/cmake_generator.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake_configure build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
