#!/usr/bin/env bash
# One day from the command line, whole process from start to exit, side by side in one
# interleaved run: `orvana-almanac day --json` (the specified mode, --precise, and
# with --tz Europe/Stockholm) and `orvana-almanac --version` beside the peers that
# answer the same question for one day:
#   - gcal (Debian package gcal): the six rise/transit/set times and the moon phase;
#   - hdate (Debian package hdate): sunrise and sunset and the day's times (-s -t);
#   - aa (Debian package astronomical-almanac): the moon's and the sun's rise, transit
#     and set (two bodies, one process);
# and, as the floor of a process start, an empty C program (orvana-almanac maps only
# libc and libm unless a zone is needed) and an empty C++ program linked with the
# shared C++ run time and libcctz (what a --tz call maps).
# Stockholm, 59.33 N 18.07 E, UT + 1 h, 2026-01-14. The order of the cases rotates from
# round to round; ratios are taken inside each round (median, min, max of those).
#
#   bench/cli_compare.sh [--rounds N]
#
# Environment:
#   ORVANA_BENCH_BUILD   Release build directory (default <repo>/build-bench-release)
#   ORVANA_BENCH_BEFORE  another build directory holding cli/orvana-almanac (an older
#                        revision): its cases run in the same rounds, named "before ..."
#   ORVANA_BENCH_NO_BUILD  set: time the binaries as they are, build nothing
#   ORVANA_PEERS_DIR     scratch directory outside the repository (default /tmp/orvana-peers)
set -euo pipefail

ROUNDS=30
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) ROUNDS="$2"; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

# shellcheck source=compare/scratch.sh
source "$(dirname "${BASH_SOURCE[0]}")/compare/scratch.sh"

for tool in gcal hdate aa; do
  command -v "$tool" >/dev/null || { echo "$tool missing: apt-get install gcal hdate astronomical-almanac" >&2; exit 2; }
done

if [[ -z "${ORVANA_BENCH_NO_BUILD:-}" ]]; then
  log "building orvana-almanac in Release in $BUILD"
  cmake -S "$REPO" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$SCRATCH/cli-configure.log" 2>&1 || { cat "$SCRATCH/cli-configure.log" >&2; exit 1; }
  cmake --build "$BUILD" --target orvana-almanac >"$SCRATCH/cli-build.log" 2>&1 \
    || { tail -40 "$SCRATCH/cli-build.log" >&2; exit 1; }
fi

# The floor of a process start here: an empty C program, and an empty C++ program
# linked with the shared libraries a --tz call maps (libstdc++, libcctz).
printf '#include <cstdio>\nint main() { std::puts("x"); }\n' >"$SCRATCH/empty.cpp"
c++ -O2 -x c++ "$SCRATCH/empty.cpp" -o "$SCRATCH/empty-c++" -Wl,--no-as-needed -lstdc++ -lcctz
printf '#include <stdio.h>\nint main(void) { puts("x"); return 0; }\n' >"$SCRATCH/empty.c"
cc -O2 "$SCRATCH/empty.c" -o "$SCRATCH/empty-c"

# aa reads its place from ./aa.ini: Stockholm, input in UT.
mkdir -p "$SCRATCH/aa"
printf '18.07\n59.33\n0.0\n12.0\n1010.0\n2\n0.0\n' >"$SCRATCH/aa/aa.ini"

/usr/bin/python3 - "$ROUNDS" "$BUILD/cli/orvana-almanac" "${ORVANA_BENCH_BEFORE:-}" "$SCRATCH" \
  "$(command -v gcal)" "$(command -v hdate)" "$(command -v aa)" >"$SCRATCH/cli-cases.json" <<'PY'
import json, sys
rounds, cli, before, scratch, gcal, hdate, aa = sys.argv[1:]
day = ["day", "--lat", "59.33", "--lon", "18.07", "--date", "2026-01-14", "--time", "12:00"]
variants = [("day --json", day + ["--offset", "1", "--json"]),
            ("day --json --precise", day + ["--offset", "1", "--json", "--precise"]),
            ("day --json --tz", day + ["--tz", "Europe/Stockholm", "--json"]),
            ("--version", ["--version"])]
cases, pairs = [], []
for label, binary in [("orvana", cli)] + ([("before", before + "/cli/orvana-almanac")] if before else []):
    for name, args in variants:
        cases.append({"name": "%s %s" % (label, name), "argv": [binary] + args})
at = "+5920+01804,60"
here = ["--here=0*d1#999 %s" % t for t in
        ("%(5" + at, "%(1" + at, "%)5" + at, "%o5" + at, "%o1" + at, "%s5" + at, "%O")]
cases.append({"name": "empty C program", "argv": [scratch + "/empty-c"]})
cases.append({"name": "empty C++ program", "argv": [scratch + "/empty-c++"]})
cases.append({"name": "gcal", "argv": [gcal, "-f/dev/null", "-Hno", "-u", "%20260114"] + here + ["-c"]})
cases.append({"name": "hdate", "argv": [hdate, "-s", "-t", "-q", "-l", "59.33", "-L", "18.07", "-z", "1",
                                       "14", "1", "2026"]})
query = "2026\n1\n14\n12\n0\n0\n1\n1\n%d\n"
cases.append({"name": "aa", "argv": [aa], "stdin": query % 3 + query % 0, "cwd": scratch + "/aa"})
for label in ["orvana"] + (["before"] if before else []):
    for peer in ("gcal", "hdate", "aa"):
        pairs.append(["%s day --json" % label, peer])
    pairs.append(["%s day --json --precise" % label, "aa"])
pairs.append(["orvana --version", "empty C program"])
pairs.append(["orvana --version", "empty C++ program"])
if before:
    for name, _ in variants:
        pairs.append(["orvana " + name, "before " + name])
json.dump({"rounds": int(rounds), "warmup": 3, "cases": cases, "pairs": pairs}, sys.stdout)
PY
/usr/bin/python3 "$REPO/bench/compare/interleave.py" "$SCRATCH/cli-cases.json"
echo "versions: $("$BUILD/cli/orvana-almanac" --version), gcal $(gcal --version | head -1 | awk '{print $NF}'), hdate $(dpkg-query -W -f '${Version}' hdate), aa $(dpkg-query -W -f '${Version}' astronomical-almanac)"
