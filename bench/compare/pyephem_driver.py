"""The workloads W1-W6 through PyEphem, for the side-by-side comparison.

    python3 pyephem_driver.py bench  INPUTS SECONDS  ->  "W<n> <ns per call> <calls>"
    python3 pyephem_driver.py values INPUTS COUNT    ->  one JSON object per input line

INPUTS holds "serial latitude longitude" lines: a date-time serial (days since
1899-12-30 0h UT), degrees north, degrees WEST. The module is found through
PYTHONPATH (compare.sh points it at its scratch directory).
"""
import json
import math
import sys
import time

import ephem

# PyEphem counts days from 1899-12-31 12h (Dublin Julian Day).
SERIAL_TO_EPHEM = -1.5


def read_inputs(path):
    out = []
    with open(path) as f:
        for line in f:
            serial, lat, lon_west = map(float, line.split())
            obs = ephem.Observer()
            obs.lat = math.radians(lat)
            obs.lon = math.radians(-lon_west)
            obs.elevation = 0
            out.append((serial, obs))
    return out


MOON = ephem.Moon()
SUN = ephem.Sun()


def moon_place(serial):
    # Geocentric apparent place of date (g_ra, g_dec); compute() gives the
    # ecliptic-related figures and the phase at the same time.
    MOON.compute(serial + SERIAL_TO_EPHEM, epoch=serial + SERIAL_TO_EPHEM)
    return MOON.g_ra, MOON.g_dec


def sun_place(serial):
    SUN.compute(serial + SERIAL_TO_EPHEM, epoch=serial + SERIAL_TO_EPHEM)
    return SUN.g_ra, SUN.g_dec


def fraction(serial):
    MOON.compute(serial + SERIAL_TO_EPHEM)
    return MOON.moon_phase


def events(body, serial, obs):
    """Next rise, set and transit after the start of the UT day of the input."""
    obs.date = math.floor(serial) + SERIAL_TO_EPHEM
    out = []
    for search in (obs.next_rising, obs.next_setting, obs.next_transit):
        try:
            out.append(float(search(body)) - SERIAL_TO_EPHEM)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            out.append(None)
    return out


def daily_lowest_fraction(day):
    return min(fraction(day + i / 24) for i in range(24))


def calendar_day(serial, obs):
    """Moon distance, 3 x 24 hourly fractions and the day's fraction, both bodies'
    three events, sun distance, day of year, week, zodiac."""
    MOON.compute(serial + SERIAL_TO_EPHEM)
    dist = MOON.earth_distance * ephem.meters_per_au / 1000
    d = math.floor(serial)
    a, b, c = (daily_lowest_fraction(d + k) for k in (-1, 0, 1))
    kind = (0 if c > b else 3) if a > b else (1 if c >= b else 2)
    moon = events(MOON, serial, obs)
    f = fraction(d)
    SUN.compute(serial + SERIAL_TO_EPHEM)
    sun_km = SUN.earth_distance * ephem.meters_per_au / 1000
    sun = events(SUN, serial, obs)
    y = ephem.Date(serial + SERIAL_TO_EPHEM).tuple()[0]
    yday = d - math.floor(float(ephem.Date((y, 1, 1))) - SERIAL_TO_EPHEM) + 1
    return dist + kind + f + sun_km + (moon[0] or 0) + (sun[0] or 0) + (yday + 6) // 7 + yday * 12 // 367


WORKLOADS = [
    lambda s, o: moon_place(s),
    lambda s, o: sun_place(s),
    lambda s, o: fraction(s),
    lambda s, o: events(MOON, s, o),
    lambda s, o: events(SUN, s, o),
    calendar_day,
]


def bench(inputs, seconds):
    n = len(inputs)
    for k, w in enumerate(WORKLOADS):
        i = 0
        warm = time.perf_counter() + seconds * 0.1
        while time.perf_counter() < warm:
            w(*inputs[i])
            i = (i + 1) % n
        calls = 0
        t0 = time.perf_counter()
        while True:
            for _ in range(4):
                w(*inputs[i])
                i = (i + 1) % n
            calls += 4
            t1 = time.perf_counter()
            if t1 - t0 >= seconds:
                break
        print(f"W{k + 1} {(t1 - t0) * 1e9 / calls:.1f} {calls}", flush=True)


def values(inputs, count):
    for i, (serial, obs) in enumerate(inputs[:count]):
        m, s = moon_place(serial), sun_place(serial)
        print(json.dumps({
            "i": i,
            "w1": [math.degrees(m[0]), math.degrees(m[1])],
            "w2": [math.degrees(s[0]), math.degrees(s[1])],
            "w3": fraction(serial),
            "w4": events(MOON, serial, obs),
            "w5": events(SUN, serial, obs),
        }))


if __name__ == "__main__":
    mode, path, arg = sys.argv[1:4]
    data = read_inputs(path)
    if mode == "bench":
        bench(data, float(arg))
    else:
        values(data, int(arg))
