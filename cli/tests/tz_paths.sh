#!/usr/bin/env bash
# No file outside the zone database is opened for a --tz name: orvana-almanac runs
# under strace with names that point elsewhere and with good ones; every file it
# opens that names a zone lies under the database, and none of the outside targets
# is opened at all.
#
#   cli/tests/tz_paths.sh <orvana-almanac>
#
# Exit 0 passed, 1 failed, 77 skipped (no strace, or tracing not permitted here).
set -uo pipefail
almanac="$1"
command -v strace >/dev/null || { echo "SKIP: strace not installed"; exit 77; }
strace -f -qq -e trace=none true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit 77; }
zonedir="${TZDIR:-/usr/share/zoneinfo}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
export TZ=UTC  # the machine's zone from the database, not /etc/localtime
# LeakSanitizer cannot run under ptrace; the sanitizer build checks leaks elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

failures=0
check() {  # <name> <expected exit status>
  local name="$1" want="$2" rc
  strace -f -qq -e trace=open,openat,openat2,creat,stat,newfstatat,statx,access,readlink -o "$log" \
    "$almanac" day --tz "$name" --date 2026-07-01 --time 12:00 --lat 59.33 --lon 18.07 --json >/dev/null 2>&1
  rc=$?
  if [[ $rc -ne $want ]]; then
    echo "FAIL: --tz '$name' exited $rc, wanted $want"; failures=$((failures + 1))
  fi
  # Paths that name a zone file or an outside target.
  local bad
  bad="$(grep -oE '"[^"]*"' "$log" | tr -d '"' | grep -E 'zoneinfo|localtime|passwd|/etc/|\.\.' \
         | grep -vE "^$zonedir/[A-Za-z0-9_+/-]+$" | grep -vE '^/etc/ld\.so' || true)"
  if [[ -n "$bad" ]]; then
    echo "FAIL: --tz '$name' touched: $bad"; failures=$((failures + 1))
  fi
}
check Europe/Stockholm 0
check Asia/Kathmandu 0
check Mars/Olympus 2
check ../../etc/passwd 2
check /etc/localtime 2
check /etc/passwd 2
check Europe/../../../etc/passwd 2
check "$zonedir/Europe/Stockholm" 2
check ./UTC 2
if [[ $failures -eq 0 ]]; then
  echo "9 passed, 0 failed"
  exit 0
fi
echo "$failures failed"
exit 1
