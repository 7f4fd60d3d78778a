#!/usr/bin/python3
"""Lists the accessible tree of the running program `orvana` as the AT-SPI registry
hands it to a screen reader, and checks that the names a user must hear are there.

    atspi_tree.py [--wait SECONDS] [--almanac]

Prints one line per node ("  role 'name' [description]", indented by depth). Exit 0
when every expected node was found, 1 when one is missing or orvana never appeared.
With --almanac (the program started as `orvana --almanac`) the Almanac window is
listed and checked: its actions, its tabs, the day chart, the day's table read row
by row ("Civil dawn, 07:47:43"), and, each tab pressed through AT-SPI, the moon
calendar and the year's table.
Run inside the session bus the program uses (atspi_tree.sh sets that up).
"""
import re
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# (role, name) pairs a screen reader must be able to read; a name ending in ": "
# stands for a value label, matched by its start.
EXPECTED = [
    ("push button", "EXIT"),
    ("push button", "SAVE SETTINGS"),
    ("push button", "CHANGE START OF WEEK"),
    ("push button", "HELP"),
    ("push button", "FIND PLACE"),
    ("push button", "ALMANAC"),
    ("list", "Year"),
    ("list", "Month"),
    ("list", "Time zone"),
    ("list", "Latitude degrees"),
    ("list", "Longitude degrees"),
    ("image", "World map: click to choose the place"),
    ("table", "Calendar"),
    ("check box", "Show Good Fish Days"),
    ("label", "Moon Rise: "),
    ("label", "Moon Transit: "),
    ("label", "Moon Set: "),
    ("label", "Sun Rise: "),
    ("label", "Sun Transit: "),
    ("label", "Sun Set: "),
]


# The Almanac's actions by their names, as its toolbar shows them.
ALMANAC_ACTIONS = ["Copy", "Print\u2026", "Save as PDF\u2026", "Export\u2026"]
ALMANAC_TABS = ["Day", "Month", "Year"]


def find_app(wait_s, windows=1):
    deadline = time.monotonic() + wait_s
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == "orvana" and app.get_child_count() >= windows:
                return app
        time.sleep(0.25)
    return None


def find(node, role, name):
    if node.get_role_name() == role and (node.get_name() or "") == name:
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        hit = find(child, role, name) if child is not None else None
        if hit is not None:
            return hit
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def find_all(node, role):
    out = [node] if node.get_role_name() == role else []
    for child in children(node):
        out.extend(find_all(child, role))
    return out


def action_names(node):
    with warnings.catch_warnings():
        # The bindings mark the Accessible's own action calls deprecated in favour of
        # ones Qt's bridge does not answer.
        warnings.simplefilter("ignore", DeprecationWarning)
        return [node.get_action_name(i).lower() for i in range(node.get_n_actions())]


def press(node):
    names = action_names(node)
    if "press" not in names:
        return False
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        node.do_action(names.index("press"))
    return True


def shown_cells(table):
    """The names of the table's cells that show."""
    return [c.get_name() or "" for c in children(table)
            if c.get_role_name() == "table cell" and showing(c)]


def wait_until(app, probe, tries=60):
    for _ in range(tries):
        app.clear_cache()
        got = probe()
        if got:
            return got
        time.sleep(0.05)
    return None


def print_tree(node, depth, limit=8):
    """The tree as a screen reader meets it; tables and lists by their first nodes."""
    role = node.get_role_name()
    name = node.get_name() or ""
    desc = (node.get_description() or "").replace("\n", " / ")
    state = "" if showing(node) else " (not showing)"
    print("  " * depth + f"{role} {name!r}" + (f" [{desc}]" if desc else "") + state)
    n = node.get_child_count()
    for i, child in enumerate(children(node)):
        if role in ("table", "list") and i >= limit:
            print("  " * (depth + 1) + f"... {n} nodes")
            break
        print_tree(child, depth + 1, limit)


def check_almanac(app):
    """The Almanac window over AT-SPI; returns the failures."""
    failures = []
    window = None
    for w in children(app):
        if (w.get_name() or "") == "Almanac":
            window = w
    if window is None:
        return ["the Almanac window is not on the accessibility bus"]
    print_tree(window, 0)

    # The actions: each a named push button with a press action; nothing unnamed
    # shows in the toolbar.
    bars = [b for b in find_all(window, "tool bar") if (b.get_name() or "") == "Almanac actions"]
    if not bars:
        failures.append("no tool bar 'Almanac actions'")
    else:
        buttons = [b for b in find_all(bars[0], "push button") if showing(b)]
        names = [b.get_name() or "" for b in buttons]
        if names != ALMANAC_ACTIONS:
            failures.append(f"the actions read {names}, not {ALMANAC_ACTIONS}")
        for b in buttons:
            if "press" not in action_names(b):
                failures.append(f"action {b.get_name()!r} has no press action")

    tabs = {t.get_name() or "": t for t in find_all(window, "page tab")}
    for name in ALMANAC_TABS:
        if name not in tabs:
            failures.append(f"no page tab {name!r}")

    charts = [c for c in find_all(window, "filler") if (c.get_name() or "") == "Day chart"]
    if not charts or not showing(charts[0]) or not charts[0].get_description():
        failures.append("no day chart named and described on the Day tab")

    # The day's table: every row read as "caption, value"; the place is 59.33 N, so
    # there is a civil dawn every day of the year.
    days = [t for t in find_all(window, "table") if (t.get_name() or "") == "The day's figures"]
    cells = shown_cells(days[0]) if days else []
    print(f"day table: {len(cells)} cells shown")
    if not days:
        failures.append("no table \"The day's figures\"")
    elif len(cells) < 10 or any(", " not in c for c in cells):
        failures.append(f"day table rows not read as 'caption, value': {cells[:6]}")
    elif not any(re.fullmatch(r"Civil dawn, \d\d:\d\d:\d\d", c) for c in cells):
        failures.append(f"no row 'Civil dawn, hh:mm:ss' among {cells}")
    else:
        print(f"day table reads: {next(c for c in cells if c.startswith('Civil dawn'))!r}")

    # The Month and Year tabs, pressed as a screen reader user presses them.
    if "Month" in tabs and press(tabs["Month"]):
        month = wait_until(app, lambda: [m for m in find_all(window, "filler")
                                         if (m.get_name() or "") == "Moon calendar" and showing(m)])
        if not month:
            failures.append("pressing Month did not show the 'Moon calendar'")
        elif not re.search(r"\d{4}", month[0].get_description() or ""):
            failures.append("the moon calendar does not say its selected day")
        else:
            print(f"month view: {month[0].get_name()!r} [{month[0].get_description()}]")
    else:
        failures.append("the Month tab cannot be pressed")
    if "Year" in tabs and press(tabs["Year"]):
        def year_rows():
            for t in find_all(window, "table"):
                if (t.get_name() or "") == "The year's sky events" and showing(t):
                    shown = shown_cells(t)
                    if len(shown) >= 6:
                        return shown
            return None
        rows = wait_until(app, year_rows)
        if not rows:
            failures.append("pressing Year did not show \"The year's sky events\" with rows")
        elif not any("Full moon" in c for c in rows) or any(not c for c in rows[:3]):
            failures.append(f"the year's table does not read its events: {rows[:9]}")
        else:
            print(f"year table: {len(rows)} cells shown, e.g. {rows[:3]}")
    else:
        failures.append("the Year tab cannot be pressed")
    return failures


def press_help(app):
    """Presses HELP through its AT-SPI action, as a screen reader user does; the
    help panel's title, not in the tree while the panel is off, must then be there
    and show. Returns a failure text or None."""
    button = find(app, "push button", "HELP")
    if button is None:
        return "HELP not found"
    if find(app, "label", "Help") is not None:
        return "the help panel's lines are in the tree while the panel is off"
    with warnings.catch_warnings():
        # The bindings mark the Accessible's own action calls deprecated in favour of
        # ones Qt's bridge does not answer.
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [button.get_action_name(i).lower() for i in range(button.get_n_actions())]
    if "press" not in names:
        return "HELP has no press action"
    button.do_action(names.index("press"))
    for _ in range(40):
        app.clear_cache()
        title = find(app, "label", "Help")
        if title is not None and showing(title):
            print("press HELP: help panel shown")
            return None
        time.sleep(0.05)
    return "pressing HELP through AT-SPI did not bring the help panel into the tree"


def press_almanac(app):
    """Presses ALMANAC through its AT-SPI action; the Almanac window must then come
    onto the bus. Returns a failure text or None."""
    button = find(app, "push button", "ALMANAC")
    if button is None:
        return "ALMANAC not found"
    if any((w.get_name() or "") == "Almanac" for w in children(app)):
        return "the Almanac is there before ALMANAC was pressed"
    if not press(button):
        return "ALMANAC has no press action"
    if wait_until(app, lambda: [w for w in children(app) if (w.get_name() or "") == "Almanac"]):
        print("press ALMANAC: the Almanac window shown")
        return None
    return "pressing ALMANAC through AT-SPI did not bring the Almanac window"


def walk(node, depth, seen, cells):
    role = node.get_role_name()
    name = node.get_name() or ""
    desc = node.get_description() or ""
    if role in ("table cell", "table column header"):
        # 49 cells: print those that say something beyond their date.
        cells.append((name, desc))
        if not desc:
            return
    print("  " * depth + f"{role} {name!r}" + (f" [{desc}]" if desc else ""))
    seen.append((role, name))
    n = node.get_child_count()
    for i in range(n):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if role == "list" and i >= 2:
            # Long lists: the first two items stand for the rest.
            print("  " * (depth + 1) + f"... {n} items")
            break
        walk(child, depth + 1, seen, cells)


def main():
    wait_s = float(sys.argv[sys.argv.index("--wait") + 1]) if "--wait" in sys.argv else 20.0
    almanac = "--almanac" in sys.argv
    app = find_app(wait_s, 2 if almanac else 1)
    if app is None:
        print("FAIL: orvana did not appear on the accessibility bus" +
              (" with two windows" if almanac else ""))
        return 1
    if almanac:
        failures = check_almanac(app)
        for f in failures:
            print(f"FAIL: {f}")
        return 1 if failures else 0
    seen, cells = [], []
    walk(app, 0, seen, cells)
    missing = []
    for role, name in EXPECTED:
        ok = any(r == role and (n.startswith(name) if name.endswith(": ") else n == name) for r, n in seen)
        if not ok:
            missing.append(f"{role} {name!r}")
    dated = [n for n, _ in cells if n and n[0].isalpha() and any(ch.isdigit() for ch in n)]
    print(f"calendar: {len(cells)} cells, {len(dated)} named by their dates")
    if len(dated) < 28:
        missing.append("calendar cells named by their dates")
    failures = [f"missing {m}" for m in missing]
    pressed = press_help(app)
    if pressed:
        failures.append(pressed)
    pressed = press_almanac(app)
    if pressed:
        failures.append(pressed)
    for f in failures:
        print(f"FAIL: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
