#!/usr/bin/env python3
"""Whole runs of pointingProbeBatch over a season in time, with the real
program, GNU parallel and gnuplot: each log's date and start, the control
charts, the changes and the wind, checked against the independent numpy and
pandas computation of tests/season/season_reference.py.

The season comes from examples/make_season.py: three antennas over thirty
nights, dated by their records (one log across midnight), by their folders
and by their names; dish-1 slows down from a known night; the weather comes
in no order, with gaps, a repeated time and unreadable rows.
"""
import csv
import datetime
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "season"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import season_reference as reference  # noqa: E402
from html_page import HtmlPage  # noqa: E402

BATCH = os.environ["PROBE_BATCH"]
SOURCE = os.environ["PROBE_SOURCE_DIR"]
SEASON = os.path.join(SOURCE, "examples", "make_season.py")
GENERATOR = os.path.join(SOURCE, "examples", "make_position_log.py")
FIRST_NIGHT = datetime.date(2026, 3, 1)
NIGHTS = 30
SLOW_FROM = 22
GROUP = "antennas/([^/]+)/"
# Rows no weather reader can use, after the generated ones: a time that is
# no time, a wind that is no number, one field too few, and a time given
# twice (its first row counts).
BAD_WEATHER = ["not-a-time,3.0,4.0", "2026-03-05T21:00:00Z,fast,4.0", "2026-03-05T21:10:00Z,3.0",
               "2026-03-06T21:00:00Z,1.5,9.0", "2026-03-06T21:00:00Z,17.5,9.0"]


def batch(*arguments, cwd):
    return subprocess.run([BATCH, *arguments], cwd=cwd, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, timeout=600)


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def first_record(path):
    """The log's first record (its third line), and its time of day as the
    program prints it, to the millisecond."""
    with open(path, encoding="ascii") as f:
        record = f.readlines()[2]
    stamp = record[11:23] if record[10] == "T" else record[:12]
    hours, minutes, seconds = int(stamp[0:2]), int(stamp[3:5]), float(stamp[6:])
    return record, f"{hours * 3600 + minutes * 60 + seconds:.3f}"


def reference_logs(top, summary):
    """The logs as season_reference takes them, from the files and from the
    figures that summary.csv gives."""
    logs = []
    for row in summary:
        group = re.search(GROUP, row["log"])
        record, time_of_day = first_record(os.path.join(top, row["log"]))
        logs.append([group.group(1) if group else "other", row["log"], record, time_of_day,
                     row["settle_time_p50_s"], row["window_rms_average_arcsec"]])
    return logs


class SeasonTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.top = cls.folder.name
        subprocess.run([sys.executable, SEASON, "season", "--nights", str(NIGHTS),
                        "--slow-from", str(SLOW_FROM)], cwd=cls.top,
                       check=True)
        weather = os.path.join(cls.top, "season", "weather.csv")
        with open(weather, "a", encoding="ascii", newline="") as f:
            f.write("".join(line + "\r\n" for line in BAD_WEATHER))
        with open(weather, encoding="ascii", newline="") as f:
            cls.weather_lines = f.read().splitlines()
        # First without weather and with a short baseline; then again with
        # both changed, which only gathers again.
        cls.first = batch("-o", "out", "--group", GROUP, "--baseline", "10", "season/antennas",
                          cwd=cls.top)
        cls.first_season = read_csv(os.path.join(cls.top, "out", "season.csv"))
        cls.first_pictures = sorted(os.listdir(os.path.join(cls.top, "out")))
        cls.second = batch("-o", "out", "--group", GROUP, "--weather", "season/weather.csv",
                        "season/antennas", cwd=cls.top)
        cls.out = os.path.join(cls.top, "out")
        cls.summary = read_csv(os.path.join(cls.out, "summary.csv"))
        cls.logs = reference_logs(cls.top, cls.summary)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def table(self, name):
        return reference.read_table(os.path.join(self.out, name))

    def test_both_runs_end_well_and_the_second_only_gathers(self):
        self.assertEqual(self.first.returncode, 0, self.first.stderr)
        self.assertEqual(self.second.returncode, 0, self.second.stderr)
        self.assertIn("90 logs, 90 run now; 0 ended with an error", self.first.stdout)
        self.assertIn("90 logs, 0 run now; 0 ended with an error", self.second.stdout)
        self.assertNotIn("wind.csv", self.first_pictures)
        self.assertFalse([name for name in self.first_pictures if name.startswith("wind-")])
        self.assertEqual(sorted(name for name in os.listdir(self.out) if name.endswith(".svg")
                                and name.startswith(("control-chart-", "wind-"))),
                         ["control-chart-1.svg", "control-chart-2.svg", "control-chart-3.svg",
                          "wind-1.svg", "wind-2.svg", "wind-3.svg"])

    def test_each_log_is_dated_by_its_records_its_folder_or_its_name(self):
        dated = reference.reference_dates(self.logs)
        self.assertEqual([[r["log"], r["date_from"], r["log_start_utc"]] for r in self.summary],
                         [[d["log"], d["date_from"], reference.iso(d["start"])] for d in dated])
        sources = {re.search(GROUP, r["log"]).group(1): r["date_from"] for r in self.summary}
        self.assertEqual(sources, {"dish-1": "records", "dish-2": "path", "dish-3": "path"})
        # dish-1's fourth night starts before midnight: its switches after
        # midnight fall on the next day.
        crossing = next(r for r in self.summary if r["log"].endswith("night-2026-03-04.dat"))
        self.assertEqual(crossing["log_start_utc"], "2026-03-04T23:58:00.000Z")
        switches = read_csv(os.path.join(self.out, "switches.csv"))
        days = {s["switch_time_utc"][:10] for s in switches if s["log"] == crossing["log"]}
        self.assertEqual(days, {"2026-03-04", "2026-03-05"})

    def test_season_and_changes_match_an_independent_computation(self):
        dated = reference.reference_dates(self.logs)
        season, changes = reference.reference_season(dated, 20)
        reference.assert_rows_equal(self, self.table("season.csv")[1:], season, "season.csv")
        reference.assert_rows_equal(self, self.table("changes.csv")[1:], changes, "changes.csv")
        # The first gathering's chart had a baseline of 10.
        short, _ = reference.reference_season(dated, 10)
        reference.assert_rows_equal(self, [list(r.values()) for r in self.first_season],
                                    short, "season.csv, baseline 10")

    def test_the_slow_down_is_found_within_two_logs_and_steady_antennas_show_none(self):
        found = {(r["group"], r["metric"]): r for r in read_csv(os.path.join(self.out,
                                                                           "changes.csv"))}
        slow = found[("dish-1", "settle_time_p50_s")]
        night = lambda time: (datetime.date.fromisoformat(time[:10]) - FIRST_NIGHT).days
        self.assertLessEqual(abs(night(slow["change_time_utc"]) - SLOW_FROM), 2, slow)
        self.assertGreaterEqual(night(slow["alarm_time_utc"]), SLOW_FROM, slow)
        self.assertLessEqual(night(slow["alarm_time_utc"]), SLOW_FROM + 2, slow)
        self.assertGreater(float(slow["mean_after"]), float(slow["baseline_mean"]))
        self.assertFalse([key for key in found if key[0] != "dish-1"])
        # The console says so, one line per change.
        for change in found.values():
            self.assertIn(f"pointingProbeBatch: {change['group']}: {change['metric']} changed on "
                          f"{change['change_time_utc'][:10]} (alarm on "
                          f"{change['alarm_time_utc'][:10]})", self.second.stdout)

    def test_switches_and_wind_match_an_independent_computation(self):
        dated = reference.reference_dates(self.logs)
        index = {row["log"]: i for i, row in enumerate(self.summary)}
        gathered = read_csv(os.path.join(self.out, "switches.csv"))
        switches = [[str(index[s["log"]]), s["time_s"], s["settle_time_s"],
                     s["window_rms_total_arcsec"], s["peak_passed"], s["stay_put_passed"],
                     s["rms_passed"]] for s in gathered]
        rows, unreadable = reference.read_weather(self.weather_lines[1:], 3)
        expected, wind = reference.reference_switches(dated, switches, rows)
        matched = [[str(index[s["log"]]), s["switch_time_utc"], s["wind_speed_m_s"],
                    s["temperature_c"]] for s in gathered]
        reference.assert_rows_equal(self, matched, expected, "switches.csv")
        reference.assert_rows_equal(self, self.table("wind.csv")[1:], wind, "wind.csv")
        # The night the station was down leaves its switches without wind;
        # the rest have it.
        self.assertTrue(any(s["wind_speed_m_s"] == "" for s in gathered))
        self.assertTrue(any(s["wind_speed_m_s"] != "" for s in gathered))
        # The unreadable rows are named once, by their lines.
        notes = [l for l in self.second.stderr.splitlines() if "unreadable" in l]
        self.assertEqual(len(notes), 1, self.second.stderr)
        self.assertEqual(len(unreadable), 3)
        self.assertIn("3 unreadable rows left out, at lines " +
                      ", ".join(str(n) for n in unreadable), notes[0])

    def test_the_page_opens_with_the_seasons_health(self):
        page = HtmlPage.read(os.path.join(self.out, "index.html"))
        health = [row for row in page.rows if (row["class"] or "").startswith("health")]
        self.assertEqual([(row["cells"][0], row["class"]) for row in health],
                         [("dish-1", "health changed"), ("dish-1", "health changed"),
                          ("dish-2", "health"), ("dish-2", "health"), ("dish-3", "health"),
                          ("dish-3", "health")])
        self.assertEqual([row["links"] for row in health[::2]],
                         [["control-chart-1.svg"], ["control-chart-2.svg"],
                          ["control-chart-3.svg"]])
        changes = [row for row in page.rows if row["class"] == "change"]
        self.assertEqual(len(changes), 2)
        self.assertEqual(changes[0]["cells"][:3], ["dish-1", "Median settle time",
                                                  f"{FIRST_NIGHT + datetime.timedelta(SLOW_FROM)}"])
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as f:
            html = f.read()
        self.assertLess(html.index('id="health"'), html.index('id="logs"'))
        for picture in ("control-chart-1.svg", "wind-1.svg"):
            with open(os.path.join(self.out, picture), encoding="utf-8") as f:
                self.assertIn("<svg", f.read(2000))


class DatesTest(unittest.TestCase):
    """Logs dated by their records across midnight, by a folder, by a name,
    by a --date-pattern, and not at all."""

    LOGS = {
        "records/plain.dat": ["--date", "2026-04-01", "--start", "23:59:00"],
        "nightly/2026-04-03/position.dat": ["--time-only", "--start", "21:00:00"],
        "night_20260404.dat": ["--time-only", "--start", "22:00:00"],
        "n2026.04.05.dat": ["--time-only", "--start", "20:30:00"],
        "undated.dat": ["--time-only"],
    }

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.top = cls.folder.name
        for name, options in cls.LOGS.items():
            path = os.path.join(cls.top, "logs", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            subprocess.run([sys.executable, GENERATOR, "--samples", "2500", "--output", path,
                            *options], check=True)
        # Compressed, dated by their records: one whose first record comes
        # at once, one after 40 kB of lines that are no records.
        for name, junk in (("packed/night.dat.gz", 0), ("packed/late.dat.gz", 2000)):
            with open(os.path.join(cls.top, "logs", "records", "plain.dat"), "rb") as f:
                lines = f.read().split(b"\n")
            text = b"\n".join(lines[:2] + [b"not a record at all."] * junk + lines[2:])
            path = os.path.join(cls.top, "logs", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with gzip.open(path, "wb") as f:
                f.write(text)
        cls.plain = batch("-o", "out", "logs", cwd=cls.top)
        cls.plain_summary = {r["log"]: r for r in read_csv(os.path.join(cls.top, "out",
                                                                         "summary.csv"))}
        cls.switches = read_csv(os.path.join(cls.top, "out", "switches.csv"))
        cls.patterned = batch("-o", "out", "--date-pattern", r"n(\d{4})\.(\d\d)\.(\d\d)", "logs",
                              cwd=cls.top)
        cls.patterned_summary = {r["log"]: r for r in read_csv(os.path.join(cls.top, "out",
                                                                             "summary.csv"))}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_each_rule_in_its_order(self):
        self.assertEqual(self.plain.returncode, 0, self.plain.stderr)
        self.assertEqual(self.patterned.returncode, 0, self.patterned.stderr)
        self.assertIn("0 run now", self.patterned.stdout)
        for name, plain, patterned in [
                ("records/plain.dat", ("records", "2026-04-01T23:59:00.000Z"),
                 ("records", "2026-04-01T23:59:00.000Z")),
                ("nightly/2026-04-03/position.dat", ("path", "2026-04-03T21:00:00.000Z"),
                 ("none", "")),
                ("night_20260404.dat", ("path", "2026-04-04T22:00:00.000Z"), ("none", "")),
                ("n2026.04.05.dat", ("none", ""), ("path", "2026-04-05T20:30:00.000Z")),
                ("undated.dat", ("none", ""), ("none", "")),
                ("packed/night.dat.gz", ("records", "2026-04-01T23:59:00.000Z"),
                 ("records", "2026-04-01T23:59:00.000Z")),
                ("packed/late.dat.gz", ("records", "2026-04-01T23:59:00.000Z"),
                 ("records", "2026-04-01T23:59:00.000Z"))]:
            for summary, want in ((self.plain_summary, plain),
                                  (self.patterned_summary, patterned)):
                row = summary["logs/" + name]
                self.assertEqual((row["date_from"], row["log_start_utc"]), want, name)

    def test_a_switch_after_midnight_is_on_the_next_day(self):
        times = [(float(s["time_s"]), s["switch_time_utc"]) for s in self.switches
                 if s["log"] == "logs/records/plain.dat"]
        self.assertTrue(times)
        for time_s, utc in times:
            moment = datetime.datetime(2026, 4, 1) + datetime.timedelta(seconds=time_s)
            self.assertEqual(utc, moment.strftime("%Y-%m-%dT%H:%M:%S.%f")[:23] + "Z")
        self.assertEqual({utc[:10] for _, utc in times}, {"2026-04-01", "2026-04-02"})
        undated = [s["switch_time_utc"] for s in self.switches if s["log"] == "logs/undated.dat"]
        self.assertEqual(set(undated), {""})


class WeatherRefusalTest(unittest.TestCase):
    """A weather file the batch cannot use stops it before any log runs."""

    def test_bad_weather_files(self):
        with tempfile.TemporaryDirectory() as top:
            os.makedirs(os.path.join(top, "logs"))
            subprocess.run([sys.executable, GENERATOR, "--samples", "500", "--output",
                            os.path.join(top, "logs", "a.dat")], check=True)
            files = {"no-wind.csv": "time,temperature_c\r\n2026-03-01T00:00:00Z,3\r\n",
                     "no-time.csv": "when,wind_speed_m_s\r\n2026-03-01T00:00:00Z,3\r\n",
                     "empty.csv": ""}
            for name, text in files.items():
                with open(os.path.join(top, name), "w", encoding="ascii") as f:
                    f.write(text)
            os.makedirs(os.path.join(top, "folder.csv"))
            for name, said in [("no-wind.csv", "wind_speed_m_s"), ("no-time.csv", "time"),
                               ("empty.csv", "empty"), ("missing.csv", "missing.csv"),
                               ("folder.csv", "folder.csv")]:
                done = batch("-o", "out", "--weather", name, "logs", cwd=top)
                self.assertEqual(done.returncode, 2, (name, done.stderr))
                self.assertIn(said, done.stderr, name)
                self.assertEqual(len(done.stderr.splitlines()), 1, done.stderr)
                self.assertFalse(os.path.exists(os.path.join(top, "out")), name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:], verbosity=2)
