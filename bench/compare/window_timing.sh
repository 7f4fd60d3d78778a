#!/usr/bin/env bash
# Start-up and idle figures of the window `orvana`, measured from outside the
# process on a private Xvfb server, in a Release build:
#   - map: the top-level window mapped on the X server;
#   - first paint: the first read-back of the window that is not one flat colour
#     (the form is created: coordinates, quarter dates and times filled, picture
#     walk started);
#   - start-up tick: the first change of the place marker after that paint more
#     than 0.8 s later (the one-second tick blinks the marker and shows the six
#     times in the same handler; the moving dots around the marker before it are
#     the map's 100 ms dot timer);
#   - peak resident memory (getrusage of the ended child);
#   - idle CPU: the process's own CPU time over 60 s with the window left alone.
# Medians over 10 runs (budgets: 150 ms, 1.1 s, 45 MB; idle at most 1 % of a core).
#
# Every start (ours and the one of ORVANA_BENCH_BEFORE alike) runs inside one
# D-Bus session bus that the script starts itself and ends at exit, as on a
# desktop, which always has one: without DBUS_SESSION_BUS_ADDRESS each start
# would launch a bus of its own (dbus-launch) and wait for it.
#
# With --wakeups, instead: how often the process wakes and how much CPU it takes
# over SECONDS (default 60) with the window shown and with it hidden to the
# notification area (settings line 10 "1", a tray host from trayer), after a 4 s
# settling time. Wake-ups are the voluntary context switches of all its threads
# (/proc/PID/task/*/status: each is a sleep that ended in a wake-up); CPU is utime
# + stime of /proc/PID/stat. Budget hidden: at most 1 wake-up a second.
#
#   bench/compare/window_timing.sh [--runs N] [--idle SECONDS]
#   bench/compare/window_timing.sh --wakeups [--seconds SECONDS]
#
# Environment: ORVANA_BENCH_BUILD (default <repo>/build-bench-release);
# ORVANA_BENCH_BEFORE, another build directory (an older revision): its window starts
# alternately with ours, run by run (which of the two starts first alternates
# too), and the summary gives both and the per-run ratios of the first paint;
# ORVANA_BENCH_NO_BUILD set: build nothing.
set -euo pipefail

RUNS=10
IDLE=60
WAKEUPS=0
SECONDS_MEASURED=60
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) RUNS="$2"; shift 2 ;;
    --idle) IDLE="$2"; shift 2 ;;
    --wakeups) WAKEUPS=1; shift ;;
    --seconds) SECONDS_MEASURED="$2"; shift 2 ;;
    -h|--help) sed -n '2,30p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${ORVANA_BENCH_BUILD:-$REPO/build-bench-release}"
log() { echo "== $*" >&2; }
for tool in Xvfb gcc dbus-daemon; do
  command -v "$tool" >/dev/null || { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb gcc libx11-dev dbus >/dev/null; }
done
[[ -f /usr/include/X11/Xlib.h ]] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libx11-dev >/dev/null

WORK="$(mktemp -d)"
XVFB_PID=""
BUS_PID=""
TRAYER_PID=""
APP_PID=""
cleanup() {
  for p in "$APP_PID" "$TRAYER_PID" "$BUS_PID" "$XVFB_PID"; do [[ -n "$p" ]] && { kill "$p" 2>/dev/null || true; }; done
  rm -rf "$WORK"
}
trap cleanup EXIT

if [[ -z "${ORVANA_BENCH_NO_BUILD:-}" ]]; then
  log "building orvana in Release in $BUILD"
  cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$WORK/configure.log" 2>&1 \
    || { cat "$WORK/configure.log" >&2; exit 1; }
  cmake --build "$BUILD" --target orvana -j6 >"$WORK/build.log" 2>&1 || { tail -40 "$WORK/build.log" >&2; exit 1; }
fi
gcc -O2 -Wall "$REPO/bench/compare/window_startup.c" -lX11 -o "$WORK/window_startup"

# A server of our own: Xvfb picks a free display itself and writes its number to
# the descriptor given (no guessing that could race with other users of the machine).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do grep -q . "$WORK/display" 2>/dev/null && break; sleep 0.1; done
n="$(head -1 "$WORK/display" 2>/dev/null)"
[[ -n "$n" ]] || { cat "$WORK/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
DISP=":$n"
export DISPLAY="$DISP"

# A session bus of our own for all the starts; its address is written to the
# descriptor given, and it is ended by its PID at exit.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >"$WORK/bus.log" 2>&1 &
BUS_PID=$!
for _ in $(seq 100); do grep -q . "$WORK/bus" 2>/dev/null && break; sleep 0.1; done
BUS="$(head -1 "$WORK/bus" 2>/dev/null)"
[[ -n "$BUS" ]] || { cat "$WORK/bus.log" >&2; echo "dbus-daemon did not start" >&2; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$BUS"
log "session bus of our own (dbus-daemon, PID $BUS_PID) for every start"

# A valid settings file: 59.33 N 18.07 E, UTC+1, week from Monday, not minimized.
mkdir -p "$WORK/run"
printf '30\r\n199\r\n1\r\n13\r\n0\r\n0\r\n0\r\n33\r\n7\r\n1\r\n0\r\n0\r\n' >"$WORK/run/ovpref.ini"
# Where the marker of that place sits in the window (map at 311,235; 1 px a degree).
MARKER=503,259,13,13

# Wake-ups and CPU of a process over a span: "wakeups_per_s cpu_percent". Threads
# are sampled every second, each counted from its first to its last sample, so a
# thread that ends meanwhile (Qt's pool threads expire after 30 s idle) keeps what
# it did; one that starts meanwhile counts from zero.
measure() {  # PID SECONDS
  local pid="$1" secs="$2" i t tid v total=0 c0 c1 t0 t1
  local -A first=() last=()
  c0=$(awk '{print $14 + $15}' /proc/"$pid"/stat)
  t0=$(date +%s.%N)
  for ((i = 0; i <= secs; i++)); do
    for t in /proc/"$pid"/task/*; do
      tid="${t##*/}"
      v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null) || continue
      [[ -n "$v" ]] || continue
      [[ -n "${first[$tid]:-}" ]] || first[$tid]=$((i == 0 ? v : 0))
      last[$tid]=$v
    done
    ((i < secs)) && sleep 1
  done
  c1=$(awk '{print $14 + $15}' /proc/"$pid"/stat)
  t1=$(date +%s.%N)
  for tid in "${!last[@]}"; do total=$((total + last[$tid] - first[$tid])); done
  awk -v n="$total" -v c0="$c0" -v c1="$c1" -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %.3f\n", n / t, 100 * (c1 - c0) / hz / t }'
}

if [[ "$WAKEUPS" == 1 ]]; then
  command -v trayer >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq trayer >/dev/null
  trayer --edge bottom --align right --widthtype request --height 32 >/dev/null 2>&1 &
  TRAYER_PID=$!
  sleep 1
  for mode in shown hidden; do
    line10=0; [[ "$mode" == hidden ]] && line10=1
    printf '30\r\n199\r\n1\r\n13\r\n0\r\n0\r\n0\r\n33\r\n7\r\n1\r\n%s\r\n0\r\n' "$line10" >"$WORK/run/ovpref.ini"
    (cd "$WORK/run" && exec "$BUILD/app/orvana") >/dev/null 2>&1 &
    APP_PID=$!
    sleep 4
    log "$mode: ${SECONDS_MEASURED} s"
    read -r w c < <(measure "$APP_PID" "$SECONDS_MEASURED")
    kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=""
    budget=""; [[ "$mode" == hidden ]] && budget=$(awk -v w="$w" 'BEGIN { print (w <= 1 ? "  ok (budget 1/s)" : "  MISSED (budget 1/s)") }')
    printf '%-8s %8s wake-ups/s %8s %% CPU%s\n' "$mode" "$w" "$c" "$budget"
  done
  exit 0
fi

log "$RUNS start-ups on $DISP"
LOAD_BEFORE="$(cut -d' ' -f1-3 /proc/loadavg)"
start_one() {  # BUILD_DIR OUTPUT
  (cd "$WORK/run" && "$WORK/window_startup" --seconds 2.0 --region "$MARKER" -- "$1/app/orvana" 2>"$WORK/start.err") >>"$2" \
    || { echo "a start of $1/app/orvana failed:" >&2; grep -v XDG_RUNTIME_DIR "$WORK/start.err" | tail -5 >&2; exit 1; }
}
# With a build to compare, the order alternates run by run (ours first in odd runs).
for r in $(seq "$RUNS"); do
  if [[ -n "${ORVANA_BENCH_BEFORE:-}" && $((r % 2)) == 0 ]]; then
    start_one "$ORVANA_BENCH_BEFORE" "$WORK/before.jsonl"
    start_one "$BUILD" "$WORK/runs.jsonl"
  else
    start_one "$BUILD" "$WORK/runs.jsonl"
    [[ -z "${ORVANA_BENCH_BEFORE:-}" ]] || start_one "$ORVANA_BENCH_BEFORE" "$WORK/before.jsonl"
  fi
done
log "idle run: ${IDLE} s"
(cd "$WORK/run" && "$WORK/window_startup" --seconds 1.5 --idle "$IDLE" -- "$BUILD/app/orvana" 2>/dev/null) >"$WORK/idle.json"

/usr/bin/python3 - "$WORK/runs.jsonl" "$WORK/idle.json" "$RUNS" "$IDLE" "$WORK/before.jsonl" "$LOAD_BEFORE" <<'PY'
import json, os, statistics as st, sys
runs = [json.loads(l) for l in open(sys.argv[1])]
idle = json.load(open(sys.argv[2]))
before = [json.loads(l) for l in open(sys.argv[5])] if os.path.exists(sys.argv[5]) else []
def tick(r):
    later = [t for t in r["region_changes_ms"] if t > r["first_paint_ms"] + 800]
    return later[0] if later else None
rows = [
    ("window mapped", [r["map_ms"] for r in runs], "ms", None),
    ("first paint", [r["first_paint_ms"] for r in runs], "ms", 150),
    ("start-up tick shown", [t for t in map(tick, runs) if t is not None], "ms", 1100),
    ("peak resident memory", [r["maxrss_kb"] / 1024 for r in runs], "MB", 45),
]
print()
print(f"{'':22} {'median':>9} {'min':>9} {'max':>9} {'budget':>9}")
for name, v, unit, budget in rows:
    if not v:
        print(f"{name:22} not observed"); continue
    m = st.median(v)
    verdict = "" if budget is None else ("  ok" if m <= budget else "  MISSED")
    b = "-" if budget is None else f"{budget} {unit}"
    print(f"{name:22} {m:6.1f} {unit} {min(v):6.1f} {unit} {max(v):6.1f} {unit} {b:>9}{verdict}")
pct = idle["idle_cpu_percent"]
print(f"{'idle CPU':22} {pct:6.2f} %  over {sys.argv[4]} s after start-up (budget 1 %){'  ok' if pct <= 1 else '  MISSED'}")
if before:
    print(f"\nbefore (ORVANA_BENCH_BEFORE), the same runs alternated with ours:")
    for name, key in (("window mapped", "map_ms"), ("first paint", "first_paint_ms")):
        v = [r[key] for r in before]
        print(f"{name:22} {st.median(v):6.1f} ms {min(v):6.1f} ms {max(v):6.1f} ms")
    v = [r["maxrss_kb"] / 1024 for r in before]
    print(f"{'peak resident memory':22} {st.median(v):6.1f} MB {min(v):6.1f} MB {max(v):6.1f} MB")
    q = [a["first_paint_ms"] / b["first_paint_ms"] for a, b in zip(runs, before)]
    print(f"first paint, ours / before, per run: median {st.median(q):.2f} [{min(q):.2f} .. {max(q):.2f}]")
print(f"\n{len(runs)} runs; times from the fork of the process; every start inside one session bus of the script's own (dbus-daemon); load {sys.argv[6]} before the runs, {' '.join(open('/proc/loadavg').read().split()[:3])} after.")
PY
