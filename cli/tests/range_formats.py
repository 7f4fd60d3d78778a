#!/usr/bin/python3
"""orvana-almanac range read back by independent parsers: the CSV by Python's csv
module, the iCalendar file by the icalendar package (Debian python3-icalendar).
Also: `events --format ics` and `range --kind` read back the same way, and a write
to a full disk (/dev/full as standard output) is an error exit.

    range_formats.py PATH-TO-orvana-almanac PATH-TO-orvana-day-fields
    range_formats.py PATH-TO-orvana-almanac PATH-TO-orvana-day-fields --exported DIR

With --exported, only files another writer made with the same code are read back by
the same checks: DIR holds a month as month.json, month.csv, month.ics and
month-again.ics (the same month written twice), and a year's events as year.ics,
year.csv and year.json (the Almanac window's Export writes them so).
"""
import csv
import datetime
import io
import json
import os
import re
import subprocess
import sys

import icalendar

TOOL = sys.argv[1]
PLACE = ["--lat", "48.14", "--lon", "11.58", "--offset", "1"]
SPANS = [("week", "2026-01-01", "2026-01-07"), ("leap February", "2024-02-01", "2024-02-29"),
         ("year with holidays", "2026-01-01", "2026-12-31"), ("precise year", "2026-01-01", "2026-12-31")]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    p = subprocess.run([TOOL, "range", *args], capture_output=True, check=False)
    if p.returncode != 0:
        raise SystemExit("orvana-almanac range %s: exit %d: %s" % (" ".join(args), p.returncode, p.stderr))
    return p.stdout


def days_between(first, last):
    d = datetime.date.fromisoformat(first)
    while d <= datetime.date.fromisoformat(last):
        yield d
        d += datetime.timedelta(days=1)


# The columns as the day-field table has them (orvana-day-fields range-csv).
HEADER = subprocess.run([sys.argv[2], "range-csv"], check=True, capture_output=True, text=True).stdout.split()
TIME = re.compile(r"^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$")
KINDS = {"new_moon", "first_quarter", "full_moon", "last_quarter"}

def check_span(name, first, last, rows, raw, ics, again, state):
    """One span's CSV and iCalendar file against its JSON rows; state: the options
    they were written with ("--state", "--precise")."""
    expected_dates = [d.isoformat() for d in days_between(first, last)]

    # ---- CSV ---------------------------------------------------------------------
    check(raw.count(b"\r\n") == len(expected_dates) + 1 and b"\n" not in raw.replace(b"\r\n", b""),
          "%s: CSV records end in CRLF" % name)
    records = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
    check(records[0] == HEADER, "%s: CSV header" % name)
    body = records[1:]
    check([r[0] for r in body] == expected_dates, "%s: one CSV record per day, in order" % name)
    for rec, row in zip(body, rows):
        check(len(rec) == len(HEADER), "%s %s: field count" % (name, rec[0]))
        fields = dict(zip(HEADER, rec))
        for key in HEADER[1:7]:
            label = row["labels"][key]
            check(fields[key] == ("" if label == "-" else label) and (fields[key] == "" or TIME.match(fields[key])),
                  "%s %s: %s" % (name, rec[0], key))
        check(int(fields["percentage"]) == int(row["labels"]["percentage"].rstrip("%")), "%s %s: percentage" % (name, rec[0]))
        # CSV: 4 decimals and 0.1 km, the JSON's values rounded.
        check(fields["moon_fraction"] == "%.4f" % row["moon_fraction"], "%s %s: fraction" % (name, rec[0]))
        check(fields["moon_distance_km"] == "%.1f" % row["moon_distance_km"], "%s %s: distance" % (name, rec[0]))
        check(fields["fish"] == ("1" if row["fish"] else "0"), "%s %s: fish" % (name, rec[0]))
        event = row["phase_event"]
        check(fields["phase_event"] == (event["kind"] if event else ""), "%s %s: phase_event" % (name, rec[0]))
        check(fields["phase_event"] in KINDS | {""}, "%s %s: phase kind" % (name, rec[0]))
        check(fields["holiday_name"] == row["holiday_name"], "%s %s: holiday" % (name, rec[0]))

    # ---- iCalendar ------------------------------------------------------------------
    lines = ics.split(b"\r\n")
    check(lines[-1] == b"" and all(b"\n" not in l for l in lines), "%s: ICS lines end in CRLF" % name)
    check(max(len(l) for l in lines) <= 75, "%s: ICS lines folded at 75 octets" % name)
    cal = icalendar.Calendar.from_ical(ics)
    check(str(cal.get("VERSION")) == "2.0" and "orvana-almanac" in str(cal.get("PRODID")), "%s: VERSION, PRODID" % name)
    events = list(cal.walk("VEVENT"))
    by_date = {}
    for row in rows:
        wanted = []
        if row["phase_event"]:
            wanted.append(row["phase_event"]["kind"])
        if row["fish"]:
            wanted.append("fish")
        if "--state" in state and row["holiday_name"]:
            wanted.append("holiday")
        by_date[row["date"]] = wanted
    check(len(events) == sum(len(w) for w in by_date.values()),
          "%s: %d events, expected %d" % (name, len(events), sum(len(w) for w in by_date.values())))
    uids = [str(e.get("UID")) for e in events]
    check(len(set(uids)) == len(uids), "%s: UIDs unique" % name)
    again = icalendar.Calendar.from_ical(again)
    check([str(e.get("UID")) for e in again.walk("VEVENT")] == uids, "%s: UIDs stable across two runs" % name)
    phase_titles = ("New moon", "First quarter", "Full moon", "Last quarter")
    for e in events:
        start = e.decoded("DTSTART")
        summary = str(e.get("SUMMARY"))
        check(e.get("DTSTAMP") is not None, "%s %s: DTSTAMP" % (name, e.get("UID")))
        check(str(e.get("DESCRIPTION", "")) != "", "%s %s: DESCRIPTION" % (name, e.get("UID")))
        check(str(e.get("TRANSP")) == "TRANSPARENT", "%s %s: not busy" % (name, e.get("UID")))
        if isinstance(start, datetime.datetime):
            check(e.decoded("DTEND") == start, "%s %s: an instant ends where it starts" % (name, e.get("UID")))
        if "--precise" in state and summary in phase_titles:
            # A timed event in UTC at the true phase's instant (to the second).
            check(isinstance(start, datetime.datetime) and start.utcoffset() == datetime.timedelta(0),
                  "%s %s: timed in UTC" % (name, e.get("UID")))
            # The row of that phase: its local date and its instant with its offset.
            row = next((r for r in rows if r["phase_event"] and r["phase_event"]["kind"] == summary.lower().replace(" ", "_")
                        and datetime.datetime.fromisoformat(r["phase_event"]["iso"]) == start), None)
            check(row is not None, "%s %s: instant %s in a row's phase_event" % (name, e.get("UID"), start))
            date = row["date"] if row else ""
            if row:
                local = datetime.datetime.fromisoformat(row["phase_event"]["iso"])
                check(local.date().isoformat() == date, "%s %s: the local date %s" % (name, e.get("UID"), local))
        else:
            check(type(start) is datetime.date, "%s %s: all-day" % (name, e.get("UID")))
            check(e.decoded("DTEND") == start + datetime.timedelta(days=1), "%s %s: one day" % (name, e.get("UID")))
            date = start.isoformat()
        kinds = by_date.get(date, [])
        if summary == "Good fish day":
            check("fish" in kinds, "%s %s: fish day on its date" % (name, date))
        elif summary in phase_titles:
            check(summary.lower().replace(" ", "_") in kinds, "%s %s: %s on its date" % (name, date, summary))
        else:
            check("holiday" in kinds and summary == next(r["holiday_name"] for r in rows if r["date"] == date),
                  "%s %s: holiday %s" % (name, date, summary))
    if "--state" in state:
        names = [str(e.get("SUMMARY")) for e in events]
        check("Mariä Himmelfahrt" in names or any("Himmelfahrt" in n for n in names), "%s: a Bavarian holiday" % name)


def check_events_ics(label, ics):
    """An events iCalendar file: each event timed in UTC, an instant or an eclipse from
    contact to contact, not busy, described, with unique UIDs. Returns the events."""
    cal = icalendar.Calendar.from_ical(ics)
    events = list(cal.walk("VEVENT"))
    for e in events:
        start, end = e.decoded("DTSTART"), e.decoded("DTEND")
        check(isinstance(start, datetime.datetime) and start.utcoffset() == datetime.timedelta(0),
              "%s %s: timed in UTC" % (label, e.get("UID")))
        check(end >= start and ("eclipse" in str(e.get("SUMMARY")).lower() or end == start),
              "%s %s: an instant, or an eclipse from contact to contact" % (label, e.get("UID")))
        check(str(e.get("TRANSP")) == "TRANSPARENT" and str(e.get("DESCRIPTION", "")) != "",
              "%s %s: not busy, described" % (label, e.get("UID")))
    uids = [str(e.get("UID")) for e in events]
    check(len(set(uids)) == len(uids), "%s: UIDs unique" % label)
    return events


def finish(summary):
    if failures:
        print("%d failures" % len(failures))
        sys.exit(1)
    print(summary)


if len(sys.argv) > 4 and sys.argv[3] == "--exported":
    folder = sys.argv[4]
    read = lambda n: open(os.path.join(folder, n), "rb").read()
    month = json.loads(read("month.json"))
    check(month["precise"] is True, "exported month: precise")
    check_span("exported month", month["from"], month["to"], month["days"], read("month.csv"), read("month.ics"),
               read("month-again.ics"), ["--precise"] + (["--state"] if any(r["holiday_name"] for r in month["days"]) else []))
    # The year: its iCalendar file as the events checks read it; its JSON and CSV
    # the same events in the same order.
    events = check_events_ics("exported year", read("year.ics"))
    year = json.loads(read("year.json"))["events"]
    records = list(csv.reader(io.StringIO(read("year.csv").decode("utf-8"), newline="")))
    check(records[0][:3] == ["type", "time", "iso"], "exported year: CSV header %r" % records[0])
    check([r[0] for r in records[1:]] == [e["type"] for e in year], "exported year: CSV rows as the JSON's events")
    check([r[2] for r in records[1:]] == [e["iso"] for e in year], "exported year: CSV times as the JSON's")
    check(len(events) == len(year), "exported year: %d calendar events, %d in the JSON" % (len(events), len(year)))
    check(sum(e["type"].endswith(("equinox", "solstice")) for e in year) == 4, "exported year: 4 seasons")
    finish("exported files: the month's CSV, JSON and iCalendar, the year's events read back")
    sys.exit(0)

for name, first, last in SPANS:
    state = ["--state", "Bayern"] if name.startswith("year") else []
    if name.startswith("precise"):
        state = ["--precise"]
    rows = json.loads(run("--from", first, "--to", last, "--format", "json", *PLACE, *state))["days"]
    span_args = ("--from", first, "--to", last, *PLACE, *state)
    check_span(name, first, last, rows, run(*span_args, "--format", "csv"), run(*span_args, "--format", "ics"),
               run(*span_args, "--format", "ics"), state)

# ---- events --format ics, and range --kind ---------------------------------------------
def events_ics(*args):
    p = subprocess.run([TOOL, *args], capture_output=True, check=False)
    check(p.returncode == 0, "%s: exit %d %r" % (" ".join(args), p.returncode, p.stderr))
    return p.stdout


events = check_events_ics("events 2027", events_ics("events", "--from", "2027-01-01", "--to", "2027-12-31", "--format",
                                                    "ics", "--lat", "30.04", "--lon", "31.24"))
summaries = [str(e.get("SUMMARY")) for e in events]
check(sum(s in ("New moon", "First quarter", "Last quarter") or s.startswith("Full moon") for s in summaries) == 49,
      "events 2027: 49 phases")
check(sum(s.endswith("equinox") or s.endswith("solstice") for s in summaries) == 4, "events 2027: 4 seasons")
check(any(s.startswith("Total solar eclipse") for s in summaries), "events 2027: the eclipse of August 2")
eclipse = next(e for e in events if str(e.get("SUMMARY")).startswith("Total solar eclipse"))
check(eclipse.decoded("DTSTART").strftime("%H:%M") == "08:32" and eclipse.decoded("DTEND").strftime("%H:%M") == "11:15",
      "events: the eclipse from Cairo's first to last contact (%s .. %s)"
      % (eclipse.decoded("DTSTART"), eclipse.decoded("DTEND")))
kinds = icalendar.Calendar.from_ical(events_ics("range", "--from", "2027-01-01", "--to", "2027-12-31", "--kind", "eclipses,apsides",
                   "--format", "ics"))
kind_summaries = [str(e.get("SUMMARY")) for e in kinds.walk("VEVENT")]
check(all("eclipse" in s or "perigee" in s or "apogee" in s for s in kind_summaries) and len(kind_summaries) > 20,
      "range --kind eclipses,apsides: only those (%d)" % len(kind_summaries))

# ---- a full disk --------------------------------------------------------------------
with open("/dev/full", "wb") as full:
    p = subprocess.run([TOOL, "range", "--from", "2026-01-01", "--to", "2026-12-31", *PLACE],
                       stdout=full, stderr=subprocess.PIPE, check=False)
check(p.returncode not in (0, 2) and p.stderr.count(b"\n") == 1, "range >/dev/full: exit %d, %r" % (p.returncode, p.stderr))

finish("range formats: CSV and iCalendar read back for %d spans; the full disk is an error" % len(SPANS))
