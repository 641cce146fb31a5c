#!/usr/bin/env python3
"""A generated season worked out again with numpy and pandas, as a reader of
the manual page would, with none of the kit's code, and compared value for
value with what the season's library makes of the same files.

The season: five antennas over sixty nights, dated by their records (one log
across midnight), by their folders and by their names, and some logs without
a date; one antenna slows down from a known night, one stays steady, one's
window RMS grows, one has too few logs for a chart and one a baseline without
spread. The weather: a row every ten minutes, in any order, with gaps,
missing wind speeds, offsets, a repeated time and unreadable rows.

The library runs through season_driver ($PROBE_SEASON_DRIVER), a test's
tool that reads the files written here and writes the tables it makes.
"""
import csv
import datetime
import math
import os
import random
import re
import subprocess
import sys
import tempfile
import unittest

import numpy as np
import pandas as pd

DRIVER = os.environ.get("PROBE_SEASON_DRIVER", "")
BASELINE = 20
FIRST_NIGHT = datetime.date(2026, 1, 5)
NIGHTS = 60
SLOW_FROM = 45  # the night dish-1 slows down from
NOISY_FROM = 35  # the night dish-3's window RMS grows from
REACH_MS = 600_000
BINS = [(0, 3, "0-3"), (3, 6, "3-6"), (6, 9, "6-9"), (9, 12, "9-12"), (12, math.inf, "12+")]
METRICS = ["settle_time_p50_s", "window_rms_average_arcsec"]
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)


# --- the season, generated ------------------------------------------------------

def night(i):
    return FIRST_NIGHT + datetime.timedelta(days=i)


def generate_logs(rng):
    """Rows of logs.tsv: group, name, first record, first time of day, the
    two figures as summary.csv shows them."""
    logs = []

    def add(group, name, record, time_of_day, settle, rms):
        settle_text = "" if settle is None else f"{settle:.9g}"
        rms_text = "NaN" if rms is None else f"{rms:.4f}"
        time_text = "" if time_of_day is None else repr(time_of_day)
        logs.append([group, name, record, time_text, settle_text, rms_text])

    for i in range(NIGHTS):
        d = night(i)
        # dish-1: dated by its records; it slows down from a known night.
        t = 75600 + rng.uniform(0, 3600)
        if i == 10:
            t = 86398.5  # its first record two seconds before midnight
        if i == 11:
            t = 75603.2505  # to the millisecond as the program prints it
        stamp = f"{d.isoformat()}T{int(t) // 3600:02d}:{int(t) % 3600 // 60:02d}:{t % 60:06.3f}"
        path = f"/archive/dish-1/night-{i:02d}.dat"
        if i == 3:
            path = "/archive/2025-01-01/dish-1/night-03.dat"  # the records come first
        settle = rng.gauss(1.38 if i >= SLOW_FROM else 1.20, 0.025)
        add("dish-1", path, f"{stamp} 181.25000 45.50000 0 0 181.25010 45.49990", t, settle,
            rng.gauss(0.30, 0.02))

        # dish-2: steady, dated by its folders.
        t = round(72000 + rng.uniform(0, 3600), 3)
        record = f"{int(t) // 3600:02d}:{int(t) % 3600 // 60:02d}:{t % 60:06.3f} 1 2 3 4 5 6 7"
        path = f"/archive/{d.isoformat()}/dish-2/position.dat"
        if i == 7:
            path = f"/archive/2025-12-31/dish-2/night-{d.isoformat()}.dat"  # the last date
        if i == 8:
            path = f"/archive/{d.isoformat()}/dish-2/run-20260230.dat"  # no real date after it
        add("dish-2", path, record, t, rng.gauss(1.25, 0.03), rng.gauss(0.28, 0.015))

        # dish-3: dated by its names, in both other forms; its RMS grows.
        t = round(79200 + rng.uniform(0, 600), 3)
        name = (f"dish-3_{d.strftime('%Y_%m_%d')}.log" if i % 2 else
                f"dish-3-{d.strftime('%Y%m%d')}.dat.gz")
        rms = rng.gauss(0.45 if i >= NOISY_FROM else 0.25, 0.02)
        add("dish-3", f"/archive/dish-3/{name}", None, t, rng.gauss(1.3, 0.03), rms)

        # dish-4: too few logs for a chart.
        if i < 15:
            add("dish-4", f"/archive/dish-4/{d.isoformat()}.dat", "", 3600.0,
                rng.gauss(1.1, 0.05), rng.gauss(0.2, 0.01))

        # dish-5: its settle time is the same in every log of its baseline.
        settle = 1.5 if i < BASELINE else rng.gauss(1.6, 0.05)
        add("dish-5", f"/archive/dish-5/{d.strftime('%Y%m%d')}-night.dat", None, 7200.0, settle,
            rng.gauss(0.2, 0.01))

    # Logs without a date, without figures, and two with the same start,
    # ordered by their names' bytes ("B" before "a").
    add("dish-2", "/archive/dish-2/extra.dat", "12:00:00.000 1 2", 43200.0, 1.0, 0.1)
    add("dish-3", "/archive/dish-3/2026-01-10/empty.dat", None, None, None, None)
    for name in ("a.dat", "B.dat"):
        add("dish-2", f"/archive/2026-02-20/dish-2/{name}", None, 30000.0,
            rng.gauss(1.25, 0.03), rng.gauss(0.28, 0.015))
    return logs


# Around the weather's planted gap (GAP_START to GAP_END, UTC), switches of
# dish-2's log of that night: one halfway between two rows (the earlier
# counts), one 600 s after the gap's first side (still near) and one a
# millisecond later (too far).
GAP_NIGHT = 19
GAP_START = datetime.datetime(2026, 1, 25, 0, 0)
GAP_END = datetime.datetime(2026, 1, 25, 23, 0)
PLANTED_SWITCHES = {"75900.000": "tie", "87000.000": "near", "87000.001": "far"}


def generate_switches(rng, logs):
    """Rows of switches.tsv: the log's row, time_s, settle_time_s,
    window_rms_total_arcsec and the three verdicts."""
    switches = []
    for index, log in enumerate(logs):
        if not log[3]:
            continue
        t0 = float(log[3])
        times = [f"{t0 + 30 + 95.5 * k:.3f}" for k in range(6)]
        if log[0] == "dish-2" and night(GAP_NIGHT).isoformat() in log[1]:
            times += list(PLANTED_SWITCHES)
        for k, time_s in enumerate(times):
            settled = rng.random() > 0.1
            settle = f"{rng.gauss(1.3, 0.2):.3f}" if settled else ""
            verdict = lambda p: rng.choice(["TRUE", "TRUE", "FALSE", ""]) if p else "TRUE"
            switches.append([str(index), time_s, settle, f"{abs(rng.gauss(0.3, 0.1)):.4f}",
                             verdict(True), rng.choice(["TRUE", "FALSE", ""]), verdict(k % 2)])
    return switches


def weather_time(moment, form):
    """One of the forms a weather file may give a time in."""
    if form == 0:
        return moment.strftime("%Y-%m-%dT%H:%M:%SZ")
    if form == 1:
        return moment.strftime("%Y-%m-%d %H:%M:%S")
    if form == 2:
        return moment.strftime("%Y-%m-%dT%H:%M:%S.%f")[:-3] + "+00:00"
    if form == 3:  # an hour ahead of UTC, as a local clock might write it
        return (moment + datetime.timedelta(hours=1)).strftime("%Y-%m-%dT%H:%M:%S") + "+01:00"
    return moment.strftime("%Y-%m-%dT%H:%M")


def generate_weather(rng):
    """The weather file's lines after its header, in any order."""
    start = datetime.datetime(2026, 1, 4)
    holes = [(rng.uniform(0, 60 * 24), rng.uniform(1, 6)) for _ in range(25)]  # hours
    lines = []
    for step in range(0, 64 * 24 * 6):
        hours = step / 6
        moment = start + datetime.timedelta(minutes=10 * step)
        planted = night(GAP_NIGHT) == moment.date() or GAP_START <= moment <= GAP_END
        if GAP_START < moment < GAP_END:
            continue
        if not planted and any(at <= hours < at + length for at, length in holes):
            continue
        wind = rng.choice([3.0, 6.0, 9.0, 12.0]) if rng.random() < 0.05 else round(
            rng.uniform(0, 16), 1)
        temperature = "" if rng.random() < 0.1 else f"{rng.uniform(-8, 12):.1f}"
        wind_text = rng.choice(["NA", "", "nan"]) if rng.random() < 0.01 else repr(wind)
        if planted:
            wind_text = repr(round(rng.uniform(0, 16), 1))
        lines.append(f"{weather_time(moment, rng.randrange(5))},{wind_text},{temperature},mast-2")
    # The time of the planted tie given thrice more: the first in the file
    # counts.
    lines.append("2026-01-24T21:00:00Z,14.5,1.0,mast-2")
    lines.append("2026-01-24T22:00:00+01:00,0.5,1.0,mast-2")
    rng.shuffle(lines)
    lines.insert(len(lines) // 2, "2026-01-24T21:00:00Z,7.5,1.0,mast-1")
    for bad in ["not a time,3.0,1.0,mast-2", "2026-13-01T00:00:00Z,3.0,1.0,mast-2",
                "2026-01-21T00:05:00Z,-1.0,1.0,mast-2", "2026-01-21T00:05:00Z,calm,1.0,mast-2",
                "2026-01-21T00:05:00Z,3.0,warm,mast-2", "2026-01-21T00:05:00Z,3.0",
                ",3.0,1.0,mast-2"]:
        lines.insert(rng.randrange(len(lines)), bad)
    return lines


# --- the reference computation ----------------------------------------------

def real_date(year, month, day):
    try:
        return datetime.date(int(year), int(month), int(day))
    except ValueError:
        return None


def date_in_record(record):
    if record is None or len(record) < 11 or record[10] != "T":
        return None
    match = re.fullmatch(r"(\d{4})-(\d{2})-(\d{2})", record[:10])
    return real_date(*match.groups()) if match else None


NAME_DATE = re.compile(r"(?<!\d)(\d{4})([-_]?)(\d{2})\2(\d{2})(?!\d)")


def date_in_name(name, pattern=None):
    last = None
    for match in (pattern or NAME_DATE).finditer(name):
        groups = match.groups()
        year, month, day = (groups[0], groups[2], groups[3]) if pattern is None else groups[:3]
        if not all(g and g.isdigit() for g in (year, month, day)):
            continue
        date = real_date(year, month, day)
        if date and 1900 <= date.year <= 2099:
            last = date
    return last


def log_date(record, name, pattern=None):
    date = date_in_record(record)
    if date:
        return date, "records"
    date = date_in_name(name, pattern)
    return (date, "path") if date else (None, "none")


def ms_of_day(date):
    return (date - datetime.date(1970, 1, 1)).days * 86_400_000


def iso(ms):
    moment = EPOCH + datetime.timedelta(milliseconds=int(ms))
    return moment.strftime("%Y-%m-%dT%H:%M:%S.") + f"{ms % 1000:03d}Z"


def printed_ms(text):
    """A time as the program prints it to three decimals, in milliseconds."""
    whole, _, fraction = f"{float(text):.3f}".partition(".")
    sign = -1 if whole.startswith("-") else 1
    return int(whole) * 1000 + sign * int(fraction)


def number(text):
    try:
        value = float(text)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def reference_dates(logs, pattern=None):
    rows = []
    for group, name, record, time_of_day, settle, rms in logs:
        date, source = log_date(record or None, name, pattern)
        start = None
        if date and time_of_day:
            start = ms_of_day(date) + printed_ms(time_of_day)
        rows.append({"group": group, "log": name, "date": date, "date_from": source,
                     "start": start, "values": [number(settle), number(rms)]})
    return rows


def chart(values, baseline):
    """The EWMA chart and CUSUM of one series, as the manual defines them."""
    n = len(values)
    empty = {"points": [None] * n, "alarm": None}
    base = np.array(values[:baseline])
    if n <= baseline or baseline < 2 or np.ptp(base) == 0:
        return empty
    mu = float(np.mean(base))
    sigma = float(np.std(base, ddof=1))
    points = [None] * baseline
    z, up, down = mu, 0.0, 0.0
    for j, x in enumerate(values[baseline:], start=1):
        z = 0.2 * x + 0.8 * z
        width = 3 * sigma * math.sqrt(0.2 / 1.8 * (1 - 0.8 ** (2 * j)))
        up = max(0.0, up + (x - mu) / sigma - 0.5)
        down = max(0.0, down - (x - mu) / sigma - 0.5)
        points.append((z, mu - width, mu + width, up, down, z > mu + width))
    alarm = next((i for i in range(baseline, n) if points[i][5]), None)
    result = {"points": points, "alarm": alarm, "mu": mu, "sigma": sigma}
    if alarm is not None:
        zeros = [i for i in range(baseline, alarm + 1) if points[i][3] == 0]
        if not zeros:
            change = baseline
        elif zeros[-1] == alarm:
            change = alarm
        else:
            change = zeros[-1] + 1
        result["change"] = change
        result["mean_after"] = float(np.mean(values[change:]))
    return result


def reference_season(dated, baseline):
    """season.csv's and changes.csv's rows."""
    groups = list(dict.fromkeys(row["group"] for row in dated))
    season, changes = [], []
    for group in groups:
        logs = sorted((r for r in dated if r["group"] == group and r["start"] is not None),
                      key=lambda r: (r["start"], r["log"].encode()))
        for m, metric in enumerate(METRICS):
            series = [r for r in logs if r["values"][m] is not None]
            values = [r["values"][m] for r in series]
            result = chart(values, baseline)
            for r, value, point in zip(series, values, result["points"]):
                season.append([group, r["log"], iso(r["start"]), metric, value,
                               *(point[:5] if point else [None] * 5),
                               "TRUE" if point and point[5] else "FALSE"])
            if result["alarm"] is not None:
                change, alarm = series[result["change"]], series[result["alarm"]]
                changes.append([group, metric, str(baseline), result["mu"], result["sigma"],
                                change["log"], iso(change["start"]), alarm["log"],
                                iso(alarm["start"]), result["mean_after"]])
    return season, changes


def read_weather(lines, columns):
    """The usable rows as (ms, wind, temperature, line), and the unreadable
    rows' lines."""
    rows, unreadable = [], []
    for line_number, line in enumerate(lines, start=2):
        fields = line.split(",")
        if len(fields) != columns:
            unreadable.append(line_number)
            continue
        try:
            moment = datetime.datetime.fromisoformat(fields[0].strip())
        except ValueError:
            unreadable.append(line_number)
            continue
        if moment.tzinfo is None:
            moment = moment.replace(tzinfo=datetime.timezone.utc)
        ms = round((moment - EPOCH) / datetime.timedelta(milliseconds=1))
        missing = lambda text: text.strip().lower() in ("", "na", "n/a", "nan", "null", "none")
        if missing(fields[1]):
            continue
        wind, temperature = number(fields[1]), None
        if wind is None or wind < 0:
            unreadable.append(line_number)
            continue
        if not missing(fields[2]):
            temperature = number(fields[2])
            if temperature is None:
                unreadable.append(line_number)
                continue
        rows.append((ms, wind, temperature, line_number))
    return rows, unreadable


def reference_switches(dated, switches, weather_rows):
    """Each switch's time and weather, and the wind table."""
    table = pd.DataFrame(weather_rows, columns=["ms", "wind", "temperature", "line"])
    table = table.sort_values(["ms", "line"], kind="stable").drop_duplicates("ms", keep="first")
    times = table["ms"].to_numpy()
    matched = []
    rows = []
    for log, time_s, settle, rms, peak, stay, rms_passed in switches:
        date = dated[int(log)]["date"]
        if date is None:
            rows.append([log, "", None, None])
            continue
        ms = ms_of_day(date) + printed_ms(time_s)
        i = int(np.searchsorted(times, ms, side="right"))
        candidates = [k for k in (i - 1, i) if 0 <= k < len(times)]
        best = min(candidates, key=lambda k: (abs(int(times[k]) - ms), k), default=None)
        if best is None or abs(int(times[best]) - ms) > REACH_MS:
            rows.append([log, iso(ms), None, None])
            continue
        wind, temperature = table["wind"].iloc[best], table["temperature"].iloc[best]
        rows.append([log, iso(ms), wind, None if pd.isna(temperature) else temperature])
        matched.append({"group": dated[int(log)]["group"], "wind": wind,
                        "settle": number(settle) if settle else np.nan,
                        "rms": number(rms) if rms else np.nan,
                        "verdicts": (peak, stay, rms_passed)})
    frame = pd.DataFrame(matched)
    frame["bin"] = pd.cut(frame["wind"], [b[0] for b in BINS] + [math.inf], right=False,
                          labels=[b[2] for b in BINS])
    wind_rows = []
    for group in dict.fromkeys(frame["group"]):
        for _, _, name in BINS:
            cell = frame[(frame["group"] == group) & (frame["bin"] == name)]
            if cell.empty:
                continue
            settle = cell["settle"].dropna().to_numpy()
            rms = cell["rms"].dropna().to_numpy()
            judged = [v for v in cell["verdicts"] if all(v)]
            passed = [v for v in judged if all(x == "TRUE" for x in v)]
            wind_rows.append([group, name, str(len(cell)), str(len(settle)),
                              np.percentile(settle, 50) if len(settle) else None,
                              np.percentile(settle, 90) if len(settle) else None,
                              len(passed) / len(judged) if judged else None,
                              np.percentile(rms, 50) if len(rms) else None])
    return rows, wind_rows


# --- comparing ------------------------------------------------------------------

def write_tsv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("\t".join(header) + "\n")
        for row in rows:
            f.write("\t".join("" if v is None else v for v in row) + "\n")


def read_table(path):
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), path
    return list(csv.reader(text.splitlines()))


def assert_rows_equal(test, rows, expected, table):
    """A table's rows against the reference's: texts exactly; numbers as the
    tables write them, 9 significant digits, to within one unit of the ninth
    (a sum taken in another order may round the other way)."""
    test.assertEqual(len(rows), len(expected), table)
    for row, want in zip(rows, expected):
        test.assertEqual(len(row), len(want), (table, row, want))
        for got, value in zip(row, want):
            if value is None:
                test.assertEqual(got, "", (table, row, want))
            elif isinstance(value, str):
                test.assertEqual(got, value, (table, row, want))
            else:
                nine = float(f"{value:.9g}")
                test.assertAlmostEqual(float(got), nine, delta=abs(nine) * 1.5e-9 + 1e-300,
                                       msg=(table, row, want))
                test.assertNotIn("e", got.lower(), (table, row))  # a plain decimal


class Season(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        rng = random.Random(20260105)
        cls.logs = generate_logs(rng)
        cls.switches = generate_switches(rng, cls.logs)
        cls.weather = ["time,wind_speed_m_s,temperature_c,station"] + generate_weather(rng)
        cls.folder = tempfile.TemporaryDirectory()
        cls.out = cls.run_driver(cls.logs, cls.switches, cls.weather)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    @classmethod
    def run_driver(cls, logs, switches, weather, extra=(), expect=0, name="run"):
        folder = os.path.join(cls.folder.name, name)
        os.makedirs(os.path.join(folder, "in"))
        os.makedirs(os.path.join(folder, "out"))
        write_tsv(os.path.join(folder, "in", "logs.tsv"),
                  ["group", "log", "record", "time_of_day", "settle", "rms"], logs)
        write_tsv(os.path.join(folder, "in", "switches.tsv"),
                  ["log", "time_s", "settle", "rms", "peak", "stay", "rms_passed"], switches)
        if weather is not None:
            with open(os.path.join(folder, "in", "weather.csv"), "w", newline="") as f:
                f.write("\r\n".join(weather) + "\r\n")
        done = subprocess.run([DRIVER, os.path.join(folder, "in"), os.path.join(folder, "out"),
                               str(BASELINE), *extra], capture_output=True, text=True)
        assert done.returncode == expect, (done.returncode, done.stderr)
        cls.stderr = done.stderr
        return os.path.join(folder, "out")

    def assertTablesEqual(self, table, expected):
        assert_rows_equal(self, read_table(os.path.join(self.out, table))[1:], expected, table)

    def test_dates(self):
        dated = reference_dates(self.logs)
        rows = read_table(os.path.join(self.out, "dates.csv"))[1:]
        self.assertEqual(rows, [[r["log"], r["date_from"], iso(r["start"]) if r["start"] is not
                                 None else ""] for r in dated])
        sources = {row[1] for row in rows}
        self.assertEqual(sources, {"records", "path", "none"})
        # Across midnight: the log of the tenth night starts before it, and
        # its switches fall on the next day.
        crossing = next(r for r in rows if r[0].endswith("night-10.dat"))
        self.assertEqual(crossing[2], "2026-01-15T23:59:58.500Z")
        switches = read_table(os.path.join(self.out, "switches.csv"))[1:]
        index = str(next(i for i, log in enumerate(self.logs) if log[1] == crossing[0]))
        self.assertTrue(all(s[1].startswith("2026-01-16T00:") for s in switches if s[0] == index))
        rounded = next(r for r in rows if r[0].endswith("night-11.dat"))
        self.assertEqual(rounded[2], f"2026-01-16T21:00:03.{printed_ms('75603.2505') % 1000:03d}Z")

    def test_season_and_changes(self):
        season, changes = reference_season(reference_dates(self.logs), BASELINE)
        self.assertTablesEqual("season.csv", season)
        self.assertTablesEqual("changes.csv", changes)
        with open(os.path.join(self.out, "console.txt"), encoding="utf-8") as f:
            console = f.read().splitlines()
        for change in changes:
            line = next(l for l in console if l.startswith(f"{change[0]}: {change[1]} "))
            self.assertIn(f"changed on {change[6][:10]} (alarm on {change[8][:10]})", line)

    def test_the_planted_changes_are_found(self):
        changes = read_table(os.path.join(self.out, "changes.csv"))[1:]
        found = {(row[0], row[1]): row for row in changes}
        # dish-1 slows down from a known night: the change is found within
        # two logs of it, the alarm not before it.
        nights = lambda time: (datetime.date.fromisoformat(time[:10]) - FIRST_NIGHT).days
        slow = found[("dish-1", "settle_time_p50_s")]
        self.assertLessEqual(abs(nights(slow[6]) - SLOW_FROM), 2, slow)
        self.assertGreaterEqual(nights(slow[8]), SLOW_FROM, slow)
        self.assertLessEqual(nights(slow[8]), SLOW_FROM + 3, slow)
        noisy = found[("dish-3", "window_rms_average_arcsec")]
        self.assertLessEqual(abs(nights(noisy[6]) - NOISY_FROM), 2, noisy)
        self.assertGreaterEqual(nights(noisy[8]), NOISY_FROM, noisy)
        # The steady antenna has no change, and neither has an antenna
        # without a chart.
        self.assertFalse([key for key in found if key[0] in ("dish-2", "dish-4")])
        self.assertNotIn(("dish-5", "settle_time_p50_s"), found)
        season = read_table(os.path.join(self.out, "season.csv"))[1:]
        for row in season:
            if row[0] == "dish-4" or (row[0] == "dish-5" and row[3] == "settle_time_p50_s"):
                self.assertEqual(row[5:], ["", "", "", "", "", "FALSE"], row)

    def test_switches_and_wind(self):
        dated = reference_dates(self.logs)
        weather_rows, unreadable = read_weather(self.weather[1:], 4)
        switches, wind = reference_switches(dated, self.switches, weather_rows)
        self.assertTablesEqual("switches.csv", switches)
        self.assertTablesEqual("wind.csv", wind)
        # The planted switches: the earlier row on a tie, 600 s near enough.
        gap_log = next(i for i, log in enumerate(self.logs)
                       if log[0] == "dish-2" and night(GAP_NIGHT).isoformat() in log[1])
        rows = read_table(os.path.join(self.out, "switches.csv"))[1:]
        planted = {s[1]: row for s, row in zip(self.switches, rows)
                   if s[0] == str(gap_log) and s[1] in PLANTED_SWITCHES}
        tie = planted["75900.000"]
        self.assertEqual(tie[1], "2026-01-24T21:05:00.000Z")
        earlier = next(w for w in weather_rows if iso(w[0]) == "2026-01-24T21:00:00.000Z")
        self.assertEqual(len([w for w in weather_rows if w[0] == earlier[0]]), 4)
        self.assertEqual(float(tie[2]), earlier[1])
        self.assertEqual(planted["87000.000"][1], "2026-01-25T00:10:00.000Z")
        self.assertNotEqual(planted["87000.000"][2], "")
        self.assertEqual(planted["87000.001"][1:], ["2026-01-25T00:10:00.001Z", "", ""])
        # Every bin holds switches, and some switches fall in the gaps.
        self.assertEqual({row[1] for row in wind}, {b[2] for b in BINS})
        self.assertTrue(any(s[1] and s[2] is None for s in switches))
        # The unreadable rows are named once, by their lines.
        with open(os.path.join(self.out, "console.txt"), encoding="utf-8") as f:
            note = f.read().splitlines()[-1]
        self.assertEqual(len(unreadable), 7)
        self.assertIn(f": 7 unreadable rows left out, at lines "
                      f"{', '.join(str(n) for n in unreadable)}", note)

    def test_a_date_pattern_replaces_the_rule_for_names(self):
        logs = [["g", "/x/y2026m1d5/a.dat", "", "100.0", "1", "1"],
                ["g", "/x/y2026m1d5/y2026m2d30/b.dat", "", "100.0", "1", "1"],
                ["g", "/x/2026-01-07/c.dat", "", "100.0", "1", "1"],
                ["g", "/x/y26m1d8/d.dat", "", "100.0", "1", "1"],
                ["g", "/x/y2026m1d9/e.dat", "2026-03-03T00:00:00.000 1 2", "0.5", "1", "1"]]
        pattern = r"y(\d+)m(\d+)d(\d+)"
        out = self.run_driver(logs, [], None, extra=[pattern], name="pattern")
        expected = reference_dates(logs, re.compile(pattern))
        rows = read_table(os.path.join(out, "dates.csv"))[1:]
        self.assertEqual(rows, [[r["log"], r["date_from"], iso(r["start"]) if r["start"] is not
                                 None else ""] for r in expected])
        self.assertEqual([r[1] for r in rows], ["path", "path", "none", "none", "records"])
        self.run_driver(logs, [], None, extra=[r"y(\d+)m(\d+)"], expect=2, name="two-groups")
        self.assertIn("--date-pattern needs three groups", self.stderr)

    def test_bad_weather_files_are_refused(self):
        for name, lines in [("no-wind", ["time,wind,temperature_c", "2026-01-05T00:00:00Z,1,2"]),
                            ("no-time", ["moment,wind_speed_m_s", "2026-01-05T00:00:00Z,1"]),
                            ("no-header", [""])]:
            out = self.run_driver(self.logs[:3], self.switches[:3], lines, expect=2, name=name)
            self.assertIn("weather.csv: not a weather file: its header has no", self.stderr)
            self.assertEqual(os.listdir(out), [], name)

if __name__ == "__main__":
    unittest.main(verbosity=2)
