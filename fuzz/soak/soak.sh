#!/usr/bin/env bash
# Soak run of the real window: random valid user actions for N minutes under Xvfb,
# resident memory sampled every 5 s.
#
#   fuzz/soak/soak.sh [--minutes N | --seconds N] [--binary PATH] [--seed S]
#                     [--no-memory-check] [--samples FILE]
#
# Default 30 minutes with build/fuzz/orvana_soak. Fails on a crash or a message box
# that is not one of the program's; with a run of 2 minutes or more also when the
# resident memory grows by 2 MB or more from the first minute's sample to the last.
# The test suite runs it for 60 seconds with --no-memory-check. The window runs in
# a scratch folder of its own, removed afterwards (its ovpref.ini is written there by
# SAVE SETTINGS); the samples are printed, and copied to FILE with --samples.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
src="$(cd "$here/../.." && pwd)"
seconds=1800
binary="$src/build/fuzz/orvana_soak"
seed=()
memcheck=1
samples=""
while (($#)); do
  case "$1" in
    --minutes) seconds=$(($2 * 60)); shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --seed) seed=(--seed "$2"); shift 2 ;;
    --no-memory-check) memcheck=0; shift ;;
    --samples) samples="$(realpath -m "$2")"; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$binary" ]] || { echo "soak.sh: $binary is not built (target orvana_soak)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/orvana-soak.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=xcb TZ="${TZ:-UTC}"
# No session bus, and none autolaunched: libdbus would fork for it, and a fork in a
# threaded sanitizer build can hang the child and the window's start with it.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
# A bound well beyond the run: a hang is a failure, not a stuck CI job.
bound=$((seconds + 120))
if command -v xvfb-run >/dev/null; then
  run=(timeout -k 10 "$bound" xvfb-run -a -s "-screen 0 1280x1024x24" "$binary")
else
  echo "soak.sh: xvfb-run is missing; running on the offscreen platform" >&2
  export QT_QPA_PLATFORM=offscreen
  run=(timeout -k 10 "$bound" "$binary")
fi
set +e
"${run[@]}" --seconds "$seconds" "${seed[@]}" | tee soak-rss.txt
rc=${PIPESTATUS[0]}
set -e
echo "soak.sh: exit code $rc"
[[ -z "$samples" ]] || cp soak-rss.txt "$samples"
((rc == 0)) || exit "$rc"

if ((memcheck && seconds >= 120)); then
  # Growth from the first sample at or after 60 s to the last sample.
  growth=$(awk '/^rss [0-9]+ s /{t=$2; kb=$4; if (t >= 60 && first == "") first = kb; last = kb}
                END{ if (first == "") print 0; else print last - first }' soak-rss.txt)
  echo "soak.sh: resident memory grew by ${growth} KB after the first minute"
  if ((growth >= 2048)); then
    echo "soak.sh: growth of 2 MB or more" >&2
    exit 3
  fi
fi
