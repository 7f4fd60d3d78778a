#!/usr/bin/env bash
# Wall time of the command-line tool, from process start to exit, in a Release
# build: `orvana-almanac day --json` (budget 15 ms) and `month --json` (budget
# 30 ms), median of 20 runs each after 3 warm-up runs, measured with hyperfine
# (Debian package; installed if missing) without a shell in between.
#
#   bench/cli_timing.sh [--runs N]
#
# Environment: ORVANA_BENCH_BUILD  Release build directory (default <repo>/build-bench-release)
# Exit status 0 when both medians are within budget, 1 when one is not.
set -euo pipefail

RUNS=20
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${ORVANA_BENCH_BUILD:-$REPO/build-bench-release}"
log() { echo "== $*" >&2; }

if ! command -v hyperfine >/dev/null; then
  log "installing hyperfine"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq hyperfine >/dev/null
fi

OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

log "building orvana-almanac in Release in $BUILD"
cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  >"$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log" >&2; exit 1; }
cmake --build "$BUILD" --target orvana-almanac -j"$(nproc)" >"$OUT/build.log" 2>&1 \
  || { tail -40 "$OUT/build.log" >&2; exit 1; }
CLI="$BUILD/cli/orvana-almanac"
# name | budget in ms | arguments
CASES=(
  "day|15|day --lat 59.33 --lon 18.07 --date 2000-01-14 --json"
  "month|30|month --year 2000 --month 1 --json"
)
status=0
printf '\n%-7s %10s %10s %10s %10s %8s  %s\n' verb median min max budget verdict command
for c in "${CASES[@]}"; do
  IFS='|' read -r name budget cliargs <<<"$c"
  # The tool must succeed and print its JSON before its time means anything.
  # shellcheck disable=SC2086
  "$CLI" $cliargs >"$OUT/$name.out"
  /usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1]))' "$OUT/$name.out"
  hyperfine -N --style none --runs "$RUNS" --warmup 3 --export-json "$OUT/$name.json" \
    "$CLI $cliargs" >/dev/null 2>&1
  read -r median min max < <(/usr/bin/python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(*(f"{r[k] * 1e3:.2f}" for k in ("median", "min", "max")))' "$OUT/$name.json")
  verdict=ok
  if ! awk -v m="$median" -v b="$budget" 'BEGIN { exit !(m <= b) }'; then verdict=MISSED; status=1; fi
  printf '%-7s %7s ms %7s ms %7s ms %7s ms %8s  orvana-almanac %s\n' \
    "$name" "$median" "$min" "$max" "$budget" "$verdict" "$cliargs"
done
echo
echo "$RUNS runs each after 3 warm-up runs; $(hyperfine --version); $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg);"
echo "orvana-almanac commit $(git -C "$REPO" rev-parse --short HEAD 2>/dev/null || echo unknown), Release build in $BUILD"
exit "$status"
