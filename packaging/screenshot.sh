#!/usr/bin/env bash
# Takes the README's picture of the window: starts orvana on a virtual X server
# (Xvfb) in a scratch directory holding a settings file for Stockholm, waits for
# the start-up tick and the moon picture's animation, and saves the window as PNG.
#
#   packaging/screenshot.sh [ORVANA] [OUT.png] [SCALE]
#
# ORVANA  the program (default: build/app/orvana of this checkout)
# OUT     the picture (default: packaging/screenshots/orvana.png)
# SCALE   QT_SCALE_FACTOR, e.g. 2 for the high-DPI check (default: 1)
#
# Needs the Debian packages xvfb, xdotool, imagemagick (tools/debian-packages.txt).
# The figures are those of the day the script runs.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
orvana="$(realpath "${1:-$src/build/app/orvana}")"
out="$(realpath -m "${2:-$src/packaging/screenshots/orvana.png}")"
scale="${3:-1}"
[ -x "$orvana" ] || { echo "screenshot.sh: no program at $orvana" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Stockholm, 59.33 N 18.07 E, UTC+1, fish days shown, weeks from Monday, decimal
# degrees: the twelve lines of ovpref.ini with CR LF ends.
printf '%s\r\n' 30 199 1 13 0 1 0 33 7 1 0 0 >"$work/ovpref.ini"

# A free display number: the first without a lock file.
display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || { echo "screenshot.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

(cd "$work" && exec env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" LC_ALL=C.UTF-8 "$orvana") \
  >"$work/orvana.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --name '^Orvana' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { echo "screenshot.sh: orvana ended" >&2; cat "$work/orvana.log" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot.sh: no window appeared" >&2; cat "$work/orvana.log" >&2; exit 1; }

# The start-up tick comes after about a second; the picture then steps at 100 ms
# per slot, at most 31 of them.
sleep 5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
# Strip the time stamps ImageMagick writes, so an unchanged picture gives the same bytes.
mogrify -define png:exclude-chunks=date,time "$out" 2>/dev/null || true
echo "$out: $(identify -format '%wx%h' "$out")"
