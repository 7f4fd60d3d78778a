#!/usr/bin/env bash
# The window through the real accessibility bus, as a screen reader (Orca) meets
# it: a virtual X server, a private D-Bus session with the AT-SPI bus and registry,
# orvana with Qt's accessibility bridge switched on, and atspi_tree.py listing the
# tree and checking the names.
#
#   atspi_tree.sh ORVANA [KEEP_DIR] [--almanac]
#
# With --almanac the program starts as `orvana --almanac` and the check is the
# Almanac window's (its actions, tabs, chart, tables and moon calendar, switched
# through their AT-SPI actions as a screen reader user switches them).
#
# Needs the Debian packages xvfb, dbus, at-spi2-core, python3-gi and
# gir1.2-atspi-2.0 (python3-pyatspi brings both); where one is missing, or Xvfb
# cannot start, the test is reported as skipped (exit 77). The listing stays in
# KEEP_DIR/atspi-tree.txt. Every process started here is ended by its PID.
set -u
[ $# -ge 1 ] || { echo "usage: atspi_tree.sh ORVANA [KEEP_DIR] [--almanac]" >&2; exit 2; }
orvana="$(realpath -m "$1")"
keep="${2:+$(realpath -m "$2")}"
mode="${3:-}"
case "$mode" in "" | --almanac) ;; *) echo "atspi: unknown mode $mode" >&2; exit 2 ;; esac
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
skip() { echo "atspi: SKIP: $*"; exit 77; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session (dbus) is not installed"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  skip "python3-gi with gir1.2-atspi-2.0 is not installed"

work="$(mktemp -d "${TMPDIR:-/tmp}/orvana-atspi.XXXXXX")"
xvfb_pid=""
cleanup() {
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number itself (-displayfd) and writes it
# once it accepts connections.
start_x() {
  n=""
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then
      n="$(head -n 1 "$work/display")"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop_x
  return 1
}
stop_x() {
  [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
  xvfb_pid=""
}

mkdir -m 700 "$work/runtime" "$work/run"
export XDG_RUNTIME_DIR="$work/runtime"
# A valid settings file: 59.33 N 18.07 E, UTC+1, not minimized.
printf '30\r\n199\r\n1\r\n13\r\n0\r\n0\r\n0\r\n33\r\n7\r\n1\r\n0\r\n0\r\n' >"$work/run/ovpref.ini"

# Inside the private session: the AT-SPI bus and registry, the program, the listing.
cat >"$work/session.sh" <<INNER
set -u
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=\$!
sleep 1
cd "$work/run"
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$orvana" $mode >"$work/orvana.log" 2>&1 &
app_pid=\$!
/usr/bin/python3 "$here/atspi_tree.py" --wait 20 $mode >"$work/atspi-tree.txt" 2>&1
rc=\$?
kill "\$app_pid" 2>/dev/null; wait "\$app_pid" 2>/dev/null
kill "\$launcher_pid" 2>/dev/null; wait "\$launcher_pid" 2>/dev/null
exit \$rc
INNER
# The X server lost under the program (another test's clean-up, a recycled
# process number) is no finding about the window: up to three attempts, each on a
# new server.
for attempt in 1 2 3; do
  start_x || skip "Xvfb did not start: $(tail -n 2 "$work/xvfb.log" | tr '\n' ' ')"
  export DISPLAY=":$n"
  : >"$work/orvana.log"
  dbus-run-session -- bash "$work/session.sh"
  rc=$?
  stop_x
  grep -q "could not connect to display" "$work/orvana.log" || break
  echo "atspi: attempt $attempt: the X server went away; again on another"
done
cat "$work/atspi-tree.txt"
[ $rc -eq 0 ] || { echo "atspi: the program's output:"; cat "$work/orvana.log"; cat "$work/xvfb.log"; }
if [ -n "$keep" ]; then
  mkdir -p "$keep" && cp "$work/atspi-tree.txt" "$work/orvana.log" "$keep/" 2>/dev/null
fi
[ $rc -eq 0 ] && echo "atspi: PASS" || echo "atspi: FAIL"
exit $rc
