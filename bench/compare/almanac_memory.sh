#!/usr/bin/env bash
# Memory of the Almanac window over the main window alone, measured from outside the
# process on a private Xvfb server: the program started as `orvana` (the main window)
# and as `orvana --almanac` (the main window and the Almanac, its Day tab), one after
# the other, run by run; each process's memory read after it has settled and painted,
# then it is ended. The difference of the two is the Almanac's: its widgets and their
# share of the backing store, its figures, and what its first use maps and touches
# (PrintSupport's and the item views' pages). Read from /proc/PID/smaps_rollup: Rss
# (every page the process has resident, shared ones whole: the budget's measure, an
# upper bound), Private_Dirty (the pages only it has written, mostly heap; the X
# backing store is shared memory, so it counts in Rss only) and Pss (its share of the
# pages it maps: shown, but it moves with whatever else on the machine maps the same
# libraries, so on a shared machine it scatters by megabytes either way). Medians over
# RUNS pairs (budget: 15 MB more, Rss).
#
#   bench/compare/almanac_memory.sh [--runs N] [--settle SECONDS]
#
# Environment: ORVANA_BENCH_BUILD (default <repo>/build); the program is taken as built.
set -euo pipefail

RUNS=7
SETTLE=3
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --settle) SETTLE="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${ORVANA_BENCH_BUILD:-$REPO/build}"
PROGRAM="$BUILD/app/orvana"
[[ -x "$PROGRAM" ]] || { echo "no program at $PROGRAM (build the target orvana)" >&2; exit 1; }

WORK="$(mktemp -d)"
XVFB_PID=""
APP_PID=""
cleanup() {
  for p in "$APP_PID" "$XVFB_PID"; do [[ -n "$p" ]] && { kill "$p" 2>/dev/null || true; }; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# A server of our own: Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do grep -q . "$WORK/display" 2>/dev/null && break; sleep 0.1; done
n="$(head -1 "$WORK/display" 2>/dev/null)"
[[ -n "$n" ]] || { cat "$WORK/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$n"

# 59.33 N 18.07 E, UTC+1, not minimised; the Almanac's default size and the Day tab.
mkdir -p "$WORK/run"
printf '30\r\n199\r\n1\r\n13\r\n0\r\n1\r\n0\r\n33\r\n7\r\n1\r\n0\r\n0\r\n' >"$WORK/run/ovpref.ini"

rollup() {  # PID -> "pss_kb private_dirty_kb rss_kb"
  awk '/^Pss:/ {p=$2} /^Private_Dirty:/ {d=$2} /^Rss:/ {r=$2} END {print p, d, r}' /proc/"$1"/smaps_rollup
}

: >"$WORK/runs.txt"
measure_start() {  # ARGS... -> "pss private_dirty rss" of the settled process
  (cd "$WORK/run" && exec "$PROGRAM" "$@") >/dev/null 2>&1 &
  APP_PID=$!
  sleep "$SETTLE"
  rollup "$APP_PID"
  kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=""
}
for r in $(seq "$RUNS"); do
  echo "$(measure_start) $(measure_start --almanac)" >>"$WORK/runs.txt"
done

/usr/bin/python3 - "$WORK/runs.txt" <<'PY'
import statistics as st, sys
rows = [list(map(int, l.split())) for l in open(sys.argv[1]) if l.strip()]
mb = lambda kb: kb / 1024
print(f"{'':26} {'main window':>12} {'+ Almanac':>12} {'Almanac':>10} {'min':>8} {'max':>8}")
for name, i in (("Pss", 0), ("Private_Dirty", 1), ("Rss", 2)):
    a = [r[i] for r in rows]; b = [r[i + 3] for r in rows]; d = [y - x for x, y in zip(a, b)]
    budget = "" if i != 2 else ("  ok (budget 15 MB)" if mb(st.median(d)) <= 15 else "  MISSED (budget 15 MB)")
    print(f"{name:26} {mb(st.median(a)):9.1f} MB {mb(st.median(b)):9.1f} MB {mb(st.median(d)):7.1f} MB"
          f" {mb(min(d)):5.1f} MB {mb(max(d)):5.1f} MB{budget}")
print(f"\n{len(rows)} runs (medians); load {open('/proc/loadavg').read().split()[:3]}.")
PY
