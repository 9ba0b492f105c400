# Sourced by the build scripts: `cmake_configure DIR ARGS...` configures a build
# folder with make, or with Ninja on a machine that has Ninja and no make
# (scripts/setup.sh makes sure one of the two is there). A folder already
# configured keeps its generator.
cmake_configure() {
  local dir=$1
  shift
  local generator=()
  if ! command -v make >/dev/null 2>&1 && [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
}
