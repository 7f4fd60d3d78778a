#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the tree's C++ sources, or over
# the folders given: tools/tidy.sh astro phase. Needs a configured build/ (its
# compile_commands.json); prints the findings and exits non-zero when there are any.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "tidy.sh: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi
dirs=("$@")
[[ ${#dirs[@]} -eq 0 ]] && dirs=(astro phase location calendar app cli assets fuzz testsupport bench)
# The sources of the compile database under the folders (or the files) asked for;
# Qt's generated files (autogen, in the build folder) are not ours to tidy.
pattern="^$src/($(IFS='|'; echo "${dirs[*]}"))(/.*)?\$"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$tidy" -quiet -p "$build" -j "$(nproc)" "$pattern" >"$log" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error):' | grep -v '_autogen/' |
  sort -u || true)"
if [[ -n "$findings" ]]; then
  echo "$findings"
  exit 1
fi
echo "tidy.sh: no findings"
