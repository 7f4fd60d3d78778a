#!/bin/sh
# Output that cannot be written is a failure: for every verb, --help and --version
# of orvana-almanac, and --help and --version of orvana (when given), the run with
# standard output on a full device and the run with standard output closed each
# exit 3 with one line on standard error.
#
#   lost_output.sh ORVANA_ALMANAC [ORVANA]
set -u
almanac="$1"
window="${2:-}"
failures=0
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

check() {  # check LABEL COMMAND...
  label="$1"
  shift
  for where in full closed; do
    if [ "$where" = full ]; then
      "$@" >/dev/full 2>"$scratch/err"
    else
      "$@" >&- 2>"$scratch/err"
    fi
    rc=$?
    lines=$(wc -l <"$scratch/err")
    if [ "$rc" -ne 3 ] || [ "$lines" -ne 1 ]; then
      echo "FAIL: $label, output $where: exit $rc, $lines error lines: $(cat "$scratch/err")"
      failures=$((failures + 1))
    fi
  done
}

check "seasons" "$almanac" seasons --year 2000
check "seasons --json" "$almanac" seasons --year 2000 --json
check "day" "$almanac" day --date 2000-01-14 --lat 59.33 --lon 18.07
check "day --json" "$almanac" day --date 2000-01-14 --lat 59.33 --lon 18.07 --json
check "month" "$almanac" month --year 2000 --month 1
check "month --json" "$almanac" month --year 2000 --month 1 --json
check "--help" "$almanac" --help
check "--version" "$almanac" --version
if [ -n "$window" ]; then
  check "orvana --help" "$window" --help
  check "orvana -h" "$window" -h
  check "orvana --version" "$window" --version
fi

[ "$failures" -eq 0 ] && echo "lost output: every run exits 3"
exit "$failures"
