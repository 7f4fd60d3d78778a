#!/usr/bin/env bash
# Installs what is needed, builds Orvana and starts the window in the current
# directory (where it keeps ovpref.ini).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
bash "$src/tools/install-deps.sh"
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$src/build" -j"$(nproc)"
if [ -x "$src/build/app/orvana" ]; then
  exec "$src/build/app/orvana"
else
  exec "$src/build/cli/orvana-almanac" seasons
fi
