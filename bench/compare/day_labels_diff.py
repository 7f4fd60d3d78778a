#!/usr/bin/env python3
"""The printed labels of `orvana-almanac day` from two builds, side by side.

    day_labels_diff.py OLD_BINARY NEW_BINARY [--precise]

Runs `day --lat --lon --offset --date --time 12:00` (text output) for every day of
astro/tests/reference/skyday.csv with both binaries and compares each printed label
(times HH:MM:SS, degrees, day lengths and their change) line by line: prints how many
labels there were, how many moved, and the first few that did. A change that moves
instants by milliseconds shows here as labels that moved by a second.
"""
import concurrent.futures as cf
import csv
import os
import re
import subprocess
import sys

old, new = sys.argv[1:3]
extra = ["--precise"] if "--precise" in sys.argv[3:] else []
ref = os.path.join(os.path.dirname(__file__), "..", "..", "astro", "tests", "reference", "skyday.csv")
rows = [r for r in list(csv.reader(open(ref)))[1:] if r and not r[0].startswith("#")]
env = {"TZ": "UTC", "LC_ALL": "C"}


def run(binary, r):
    args = [binary, "day", "--lat", r[0], "--lon", r[1], "--offset", r[2], "--date", r[3],
            "--time", "12:00"] + extra
    return subprocess.run(args, capture_output=True, text=True, env=env).stdout


token = re.compile(r"\d\d:\d\d:\d\d|\d+ min \d+ s|-?\d+(?:\.\d+)?°|\d+ h \d+ min")
labels = moved = other = 0
shown = []
with cf.ThreadPoolExecutor(4) as pool:
    for r, a, b in pool.map(lambda r: (r, run(old, r), run(new, r)), rows):
        la, lb = a.splitlines(), b.splitlines()
        if len(la) != len(lb):
            other += 1
            continue
        for x, y in zip(la, lb):
            ta, tb = token.findall(x), token.findall(y)
            labels += len(ta)
            if x == y:
                continue
            if len(ta) != len(tb) or token.sub("", x) != token.sub("", y):
                other += 1
                continue
            for p, q in zip(ta, tb):
                if p != q:
                    moved += 1
                    if len(shown) < 10:
                        shown.append("%s: %s -> %s (%s)" % (",".join(r[:4]), p, q, x.split("  ")[0]))
print("%d days, %d printed labels; %d moved, %d other differences" % (len(rows), labels, moved, other))
for s in shown:
    print("  " + s)
sys.exit(1 if other else 0)
