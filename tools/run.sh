#!/usr/bin/env bash
# Installs what is needed, builds the Orvana window (only the program orvana and
# what it is made of: no tests, benchmarks or fuzzers) and starts it in the current
# directory (where it keeps ovpref.ini). Where the window is not part of the build
# (configured with -DORVANA_BUILD_GUI=OFF), orvana-almanac is built and run instead.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="$src/build"
bash "$src/tools/install-deps.sh"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
if cmake --build "$build" --target help | grep -q '^orvana:'; then
  cmake --build "$build" -j"$(nproc)" --target orvana
  exec "$build/app/orvana"
else
  cmake --build "$build" -j"$(nproc)" --target orvana-almanac
  exec "$build/cli/orvana-almanac" seasons
fi
