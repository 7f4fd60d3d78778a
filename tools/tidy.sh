#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the tree's C++ sources, or over
# the folders or files given: tools/tidy.sh astro phase. Needs a built build/ (its
# compile_commands.json, and Qt's generated headers); prints the findings and
# exits non-zero when there are any.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$src/build}"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"
one="$(command -v clang-tidy-14 || command -v clang-tidy)"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "tidy.sh: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi
dirs=("$@")
# By default every top-level folder that holds a tracked C++ source.
[[ ${#dirs[@]} -eq 0 ]] && mapfile -t dirs < <(git -C "$src" ls-files '*.cpp' '*.h' | grep / |
  cut -d/ -f1 | sort -u)
# The sources of the compile database under the folders (or the files) asked for;
# Qt's generated files (autogen, in the build folder) are not ours to tidy.
pattern="^$src/($(IFS='|'; echo "${dirs[*]}"))(/.*)?\$"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$tidy" -quiet -p "$build" -j "$(nproc)" "$pattern" >"$log" 2>&1 || true
# Tracked C++ sources the build does not compile here (the libFuzzer targets need
# clang and ORVANA_BUILD_FUZZERS; bench/compare is built by its script): clang-tidy
# takes their flags from a neighbour in the database.
git -C "$src" ls-files -- "${dirs[@]}" | grep -E '\.cpp$' | while read -r f; do
  grep -qF "\"$src/$f\"" "$build/compile_commands.json" || echo "$src/$f"
done | xargs -r -P "$(nproc)" -n 1 "$one" -quiet -p "$build" >>"$log" 2>&1 || true
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error):' | grep -v '_autogen/' |
  sort -u || true)"
if [[ -n "$findings" ]]; then
  echo "$findings"
  exit 1
fi
echo "tidy.sh: no findings"
