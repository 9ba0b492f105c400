#!/usr/bin/env bash
# Comparison of the six programs and the design chain between a base revision and
# the work tree (uncommitted changes included): reports, console text, exit status,
# printer stream, JSON, CSV, traces, drawings and PDF reports, and every file of the
# chain's results, on every example and on generated data sets.
#
#   scripts/compare.sh [--base REV] [--count N] [--jobs J] [--keep DIR] [--seed S]
#                      [--timeout SECONDS] [--show N] [--no-chain]
#
# Exit status: 0 no difference, 1 differences (kept in DIR with a rerun.sh each),
# 2 a build failed, 3 the comparison itself failed.
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
cache="$root/build-compare"

base=""
count=2000
jobs=$(nproc 2>/dev/null || echo 2)
keep="$cache/failures"
seed=1
timeout=20
show=20
chain=()
usage() { sed -n '2,11s/^# \{0,1\}//p' "$0"; }
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --show) show=$2; shift 2 ;;
    --no-chain) chain=(--no-chain); shift ;;
    --base=*|--count=*|--jobs=*|--keep=*|--seed=*|--timeout=*|--show=*)
      name=${1%%=*}; set -- "$name" "${1#*=}" "${@:2}" ;;
    -h|--help) usage; exit 0 ;;
    *) echo "compare.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
if [ -z "$base" ]; then
  if git rev-parse --verify -q main >/dev/null; then base=main; else base=HEAD; fi
fi
if ! sha=$(git rev-parse --verify -q "$base^{commit}"); then
  echo "compare.sh: no revision $base" >&2
  exit 2
fi
case "$keep" in /*) ;; *) keep="$caller/$keep" ;; esac

# The targets, by name: the six programs and the chain (whatever folders their
# sources stand in, in the base or in the work tree).
programs=(zento duraz mistro korvel quarne dulik)
[ ${#chain[@]} -gt 0 ] || programs+=(telai)

# Configure the sources in $1 in build folder $2 and build the program targets that
# the configuration defines (asked through the CMake file API, whatever the
# generator); a program without a target there is skipped with a note.
build() {
  local src=$1 dir=$2 label=$3 targets=() defined p
  mkdir -p "$dir/.cmake/api/v1/query"
  touch "$dir/.cmake/api/v1/query/codemodel-v2"
  if ! cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release >"$dir/build.log" 2>&1; then
    echo "compare.sh: the configuration of $label failed; the end of $dir/build.log:" >&2
    tail -n 30 "$dir/build.log" >&2
    exit 2
  fi
  defined=$(python3 - "$dir/.cmake/api/v1/reply" <<'PY'
import glob, json, os, sys
reply = sys.argv[1]
for index in glob.glob(os.path.join(reply, "codemodel-v2-*.json")):
    with open(index) as f:
        model = json.load(f)
    for config in model["configurations"]:
        for target in config["targets"]:
            print(target["name"])
PY
)
  for p in "${programs[@]}"; do
    if grep -qx "$p" <<<"$defined"; then
      targets+=("$p")
    else
      echo "note: no target $p in $label; skipped"
    fi
  done
  if [ ${#targets[@]} -eq 0 ]; then
    echo "compare.sh: $label defines none of the programs" >&2
    exit 2
  fi
  if ! cmake --build "$dir" -j "$jobs" --target "${targets[@]}" >>"$dir/build.log" 2>&1; then
    echo "compare.sh: the build of $label failed; the end of $dir/build.log:" >&2
    tail -n 30 "$dir/build.log" >&2
    exit 2
  fi
}

# The base: an export of the revision, built once per commit; the mark "built"
# names the targets asked for, so that a build made for fewer (the six programs
# without the chain) is completed in place.
base_dir="$cache/base-$sha"
built_all() {
  local p
  for p in "${programs[@]}"; do grep -qw -- "$p" "$base_dir/built" || return 1; done
}
if [ ! -f "$base_dir/built" ]; then
  echo "building $base ($sha) in $base_dir"
  rm -rf "$base_dir"
  mkdir -p "$base_dir/src"
  git archive "$sha" | tar -x -C "$base_dir/src"
  build "$base_dir/src" "$base_dir/build" "$base ($sha)"
  echo "${programs[*]}" >"$base_dir/built"
elif ! built_all; then
  echo "completing the build of $base ($sha) in $base_dir"
  build "$base_dir/src" "$base_dir/build" "$base ($sha)"
  echo "${programs[*]}" >"$base_dir/built"
else
  echo "reusing the build of $base ($sha) in $base_dir"
fi

# The work tree as it stands, in its own build folder (incremental).
echo "building the work tree in $cache/work"
build "$root" "$cache/work" "the work tree"

examples="$root/examples"
[ -d "$examples" ] || examples="$base_dir/src/examples"
set +e
python3 "$root/scripts/compare/compare.py" \
  --base-bin "$base_dir/build/bin" --work-bin "$cache/work/bin" \
  --base-label "$base (${sha:0:7})" --examples "$examples" \
  --count "$count" --jobs "$jobs" --keep "$keep" --seed "$seed" --timeout "$timeout" --show "$show" \
  --scratch "$cache" "${chain[@]}"
exit $?
