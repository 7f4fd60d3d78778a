#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$src/tools/install-deps.sh"
cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$src/build" -j"$jobs"
ctest --test-dir "$src/build" --output-on-failure -j"$jobs"
