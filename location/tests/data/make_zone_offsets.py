#!/usr/bin/env python3
"""Writes zone_offsets.json: UTC offsets, local-time conversions and local days of
a set of IANA zones, taken from the system's tz database through Python's own
reader (the standard library's zoneinfo), independently of the program's service.

    python3 location/tests/data/make_zone_offsets.py > location/tests/data/zone_offsets.json

Not run by the tests; rerun it when the tz database changes (and commit both).
Instants are whole seconds since 1970-01-01 0h UT; offsets are seconds, local time
minus UT. The rules for local times the zone skips or repeats: a time inside a
spring-forward gap means the first instant after the gap (the transition); a time
that occurs twice means the first of the two.
"""
import datetime as dt
import json
import platform
import sys
import zoneinfo

UTC = dt.timezone.utc
EPOCH = dt.datetime(1970, 1, 1, tzinfo=UTC)


def offset_at(zone, ts):
    """Seconds east of UT in force at the UT instant ts."""
    return int((EPOCH + dt.timedelta(seconds=ts)).astimezone(zone).utcoffset().total_seconds())


def local_seconds(y, mo, d, h=0, mi=0, s=0):
    return int((dt.datetime(y, mo, d, h, mi, s, tzinfo=UTC) - EPOCH).total_seconds())


def local_text(local):
    return (EPOCH + dt.timedelta(seconds=local)).strftime("%Y-%m-%dT%H:%M:%S")


def first_change(zone, lo, hi):
    """The first instant in (lo, hi] whose offset differs from that at lo (lo's differs from hi's)."""
    before = offset_at(zone, lo)
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if offset_at(zone, mid) == before:
            lo = mid
        else:
            hi = mid
    return hi


def changes(zone, lo, hi):
    """Every instant in (lo, hi] at which the offset changes, by an hourly walk."""
    found, t = [], lo
    while t < hi:
        nxt = min(t + 3600, hi)
        if offset_at(zone, nxt) != offset_at(zone, t):
            found.append(first_change(zone, t, nxt))
        t = nxt
    return found


def local_to_ut(zone, local):
    """(instant, kind) of a local clock reading; kind is unique, gap or fold."""
    naive = (EPOCH + dt.timedelta(seconds=local)).replace(tzinfo=None)
    candidates = sorted({local - int(naive.replace(tzinfo=zone, fold=f).utcoffset().total_seconds())
                         for f in (0, 1)})
    valid = [u for u in candidates if offset_at(zone, u) == local - u]
    if len(valid) == 2:
        return valid[0], "fold"
    if valid:
        return valid[0], "unique"
    return first_change(zone, candidates[0], candidates[-1]), "gap"


def local_day(zone, y, mo, d):
    midnight = local_seconds(y, mo, d)
    start, _ = local_to_ut(zone, midnight)
    end, _ = local_to_ut(zone, midnight + 86400)
    spans = [[start, offset_at(zone, start)]]
    spans += [[t, offset_at(zone, t)] for t in changes(zone, start, end - 1)]
    return {"date": f"{y:04d}-{mo:02d}-{d:02d}", "start_ut": start, "end_ut": end, "offsets": spans}


# Zone, the years whose changes are pinned, and extra UT instants (as dates at noon UT)
# away from any change: history before 1900, far future under the zone's last rule.
CASES = [
    ("Europe/Stockholm", [1900, 1980, 2026], ["1600-06-01", "1890-01-01", "2100-07-01", "2999-07-01"]),
    ("America/New_York", [2006, 2007, 2026], ["1800-01-01", "2100-07-01"]),
    ("Australia/Sydney", [2026], ["2100-01-01"]),          # southern: summer time across the new year
    ("Australia/Lord_Howe", [2026], []),                   # summer time of half an hour
    ("Asia/Kathmandu", [1986], ["2026-07-01"]),            # +5:30 to +5:45 on 1 January 1986
    ("Asia/Kolkata", [], ["2026-01-01"]),
    ("Pacific/Chatham", [2026], []),                       # +12:45 / +13:45
    ("Pacific/Kiritimati", [1994], ["2026-07-01"]),        # -10 to +14: 31 December 1994 skipped
    ("Pacific/Apia", [2011, 2021], ["2026-07-01"]),        # across the date line: 30 December 2011 skipped
    ("America/Havana", [2026], []),                        # changes at local midnight
    ("America/St_Johns", [2026], []),                      # -3:30 / -2:30
    ("Antarctica/Troll", [2026], []),                      # summer time of two hours
    ("Europe/Dublin", [2026], []),                         # summer time is the standard time
    ("Africa/Casablanca", [2026], []),                     # an hour back during Ramadan
    ("UTC", [], ["1583-01-01", "2026-07-01", "3000-12-31"]),
]

# Dates a zone skipped whole: their local day is empty.
SKIPPED_DAYS = [("Pacific/Apia", 2011, 12, 30), ("Pacific/Kiritimati", 1994, 12, 31)]


def main():
    offsets, locals_, days = [], [], []
    for name, years, extra in CASES:
        zone = zoneinfo.ZoneInfo(name)
        for date in extra:
            y, mo, d = map(int, date.split("-"))
            ts = local_seconds(y, mo, d, 12)
            offsets.append({"zone": name, "ut": ts, "offset": offset_at(zone, ts), "what": f"{date} 12:00 UT"})
        for year in years:
            for t in changes(zone, local_seconds(year, 1, 1) - 86400, local_seconds(year + 1, 1, 1) + 86400):
                before, after = offset_at(zone, t - 1), offset_at(zone, t)
                what = f"change {local_text(t)} UT"
                offsets.append({"zone": name, "ut": t - 1, "offset": before, "what": what + ", a second before"})
                offsets.append({"zone": name, "ut": t, "offset": after, "what": what})
                # Clock readings just before, inside and just after the skipped or repeated hour.
                low, high = t + min(before, after), t + max(before, after)
                for local in (low - 1, (low + high) // 2, high - 1, high):
                    ut, kind = local_to_ut(zone, local)
                    locals_.append({"zone": name, "local": local_text(local), "ut": ut, "kind": kind})
                # The local days around the change (its date in the old and the new offset).
                seen = set()
                for ts in (t - 86400 + before, t - 1 + before, t + after, t + 86400 + after):
                    day = (EPOCH + dt.timedelta(seconds=ts)).date()
                    if day not in seen:
                        seen.add(day)
                        days.append(dict(zone=name, **local_day(zone, day.year, day.month, day.day)))
    for name, y, mo, d in SKIPPED_DAYS:
        days.append(dict(zone=name, **local_day(zoneinfo.ZoneInfo(name), y, mo, d)))
    doc = {
        "provenance": {
            "script": "location/tests/data/make_zone_offsets.py",
            "reader": f"Python {platform.python_version()} zoneinfo",
            "database": zoneinfo.TZPATH[0] if zoneinfo.TZPATH else "",
            "tzdata": open("/usr/share/zoneinfo/tzdata.zi").readline().strip().lstrip("# "),
            "units": "instants: seconds since 1970-01-01 0h UT; offsets: seconds, local minus UT",
            "rules": "gap: the first instant after it; fold: the first of the two instants",
        },
        "offsets": offsets,
        "local_times": locals_,
        "local_days": days,
    }
    # One row a line, so that a change of the database shows row by row in a diff.
    out = ["{", f' "provenance": {json.dumps(doc["provenance"], indent=2)},']
    tables = [k for k in doc if k != "provenance"]
    for i, key in enumerate(tables):
        rows = ",\n".join("  " + json.dumps(r) for r in doc[key])
        out.append(f' "{key}": [\n{rows}\n ]' + ("," if i + 1 < len(tables) else ""))
    out.append("}")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
