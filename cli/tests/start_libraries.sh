#!/bin/sh
# The shared libraries orvana-almanac maps: libical (and the ICU libraries it brings)
# only when an iCalendar file is written, libgeonames (and GLib) only for places, never
# for another call; libcctz (and the shared C++ run time it brings: the tool has its
# own linked in) only when a zone of the tz database is needed.
#   start_libraries.sh <orvana-almanac>
set -eu
cli="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
needed="$(readelf -d "$cli" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "NEEDED: $(echo "$needed" | tr '\n' ' ')"
# ORVANA_STATIC_RUNTIME=0 (the sanitizer build): the tool keeps the shared C++ run time.
static="${ORVANA_STATIC_RUNTIME:-1}"
runtime='libcctz|libstdc'
[ "$static" = 1 ] || runtime='libcctz'
echo "$needed" | grep -Eq "libical|libicu|libgeonames|libglib|$runtime" && fail "linked: $needed"
# What the dynamic loader opens, call by call (LD_DEBUG names every library loaded).
loaded() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | sed -n 's/.*calling init: //p'; }
for call in "--version" "day --lat 59.33 --lon 18.07 --date 2026-01-14 --time 12:00 --json" \
            "range --from 2026-01-01 --to 2026-01-31 --lat 59.33 --lon 18.07 --format json"; do
  # shellcheck disable=SC2086
  libs="$(loaded "$cli" $call)"
  echo "$libs" | grep -Eq 'libical|libicu|libgeonames|libglib' && fail "$call loads: $libs"
done
libs="$(loaded "$cli" range --from 2026-01-01 --to 2026-01-31 --lat 59.33 --lon 18.07 --format ics)"
echo "$libs" | grep -q 'libical\.so' || fail "--format ics does not load libical: $libs"
# The machine's zone (no TZ, or TZ naming a zone of the database) is only looked at,
# not loaded, by a call with an offset.
for zone in "-u TZ" "TZ=Europe/Stockholm"; do
  for call in "--version" "day --lat 59.33 --lon 18.07 --date 2026-01-14 --time 12:00 --offset 1 --json"; do
    # shellcheck disable=SC2086
    libs="$(env $zone LD_DEBUG=libs "$cli" $call 2>&1 >/dev/null | sed -n 's/.*calling init: //p')"
    echo "$libs" | grep -Eq "$runtime" && fail "$zone $call loads: $libs"
  done
done
libs="$(loaded "$cli" day --lat 59.33 --lon 18.07 --date 2026-01-14 --time 12:00 --tz Europe/Stockholm)"
echo "$libs" | grep -q 'libcctz\.so' || fail "--tz does not load libcctz: $libs"
echo "ok: libical only for --format ics, libcctz only for a zone"
