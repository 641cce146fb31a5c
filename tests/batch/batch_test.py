#!/usr/bin/env python3
"""Whole runs of pointingProbeBatch with the real GNU parallel, decompressors,
gnuplot and, for the remote group, a real ssh server on the loopback address.

Run groups of tests: batch_test.py Archive|Usage|Resume|Redo|Signal|Remote|Figures|Slurm...
The command under test is $PROBE_BATCH (pointingRecoveryProbe beside it);
the repository is $PROBE_SOURCE_DIR.
"""
import csv
import decimal
import fcntl
import getpass
import gzip
import hashlib
import os
import re
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import response_reference  # noqa: E402
import settling_reference  # noqa: E402
import slurm_cluster  # noqa: E402
from html_page import HtmlPage, check_page_numbers  # noqa: E402
from slurm_cluster import SlurmCluster  # noqa: E402

BATCH = os.environ["PROBE_BATCH"]
SOURCE = os.environ["PROBE_SOURCE_DIR"]
GENERATOR = os.path.join(SOURCE, "examples", "make_position_log.py")
NO_SWITCHES = os.path.join(SOURCE, "tests", "e2e", "cases", "no_switches", "input",
                           "position.dat")
FIGURES = os.path.join(os.path.dirname(BATCH), "pointingProbeFigures")

# A name that runs something if any shell ever reads it.
HOSTILE = "h $x `touch PWNED` ;\"q'\nnl"
# Names that GNU parallel would read as its own, were they on its command line.
PLACEHOLDERS = "{} {.} {1} {#} {=$_=\"EVAL\"=} %"


def nine_digits(value):
    """A computed value as the tables write it: rounded to 9 significant digits."""
    return None if value is None else float(f"{value:.9g}")


def shortest(value):
    """A value's shortest plain decimal ("0.7534", "1"); empty for none."""
    return "" if value is None else format(decimal.Decimal(repr(value)).normalize(), "f")


def generate(path, seed, samples=2500):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run([sys.executable, GENERATOR, "--samples", str(samples), "--seed", str(seed),
                    "--output", path], check=True)


def compress(plain, packed, command):
    with open(plain, "rb") as source, open(packed, "wb") as target:
        subprocess.run([command, "-c"], stdin=source, stdout=target, check=True)
    os.remove(plain)


def make_archive(top):
    """An archive of plain and compressed logs in nested folders; returns the
    batch's inputs (relative to `top`) and the log names expected in
    summary.csv, in order."""
    archive = os.path.join(top, "archive")
    generate(os.path.join(archive, "2024-01", "night.dat"), 1)
    generate(os.path.join(archive, "2024-01", "sub", "evening 2.dat"), 2)
    compress(os.path.join(archive, "2024-01", "sub", "evening 2.dat"),
             os.path.join(archive, "2024-01", "sub", "evening 2.dat.gz"), "gzip")
    generate(os.path.join(archive, "2024-02", "night.dat"), 3)
    generate(os.path.join(archive, "2024-02", "night.tmp"), 4)
    compress(os.path.join(archive, "2024-02", "night.tmp"),
             os.path.join(archive, "2024-02", "night.dat.xz"), "xz")
    generate(os.path.join(archive, "2024-02", "all_nights.tmp"), 5)
    compress(os.path.join(archive, "2024-02", "all_nights.tmp"),
             os.path.join(archive, "2024-02", "all_nights.dat.zst"), "zstd")
    generate(os.path.join(archive, "2024-03", "-x.tmp"), 6)
    compress(os.path.join(archive, "2024-03", "-x.tmp"),
             os.path.join(archive, "2024-03", "-x.dat.bz2"), "bzip2")
    with open(os.path.join(archive, "2024-02", "night.dat"), "rb") as log:
        packed = gzip.compress(log.read())
    with open(os.path.join(archive, "2024-03", "broken.dat.gz"), "wb") as broken:
        broken.write(packed[:len(packed) // 2])
    shutil.copy(NO_SWITCHES, os.path.join(archive, "2024-03", "quiet.dat"))
    generate(os.path.join(archive, "2024-03", HOSTILE, HOSTILE + ".dat"), 7)
    # Not logs: another kind of file, and a plot data file a run left.
    with open(os.path.join(archive, "2024-03", "notes.txt"), "w") as notes:
        notes.write("drive replaced\n")
    shutil.copy(os.path.join(archive, "2024-01", "night.dat"),
                os.path.join(archive, "2024-03", "pointingProbePlot.dat"))
    generate(os.path.join(top, "extra", "40"), 8)
    names = ["archive/2024-01/night.dat", "archive/2024-01/sub/evening 2.dat.gz",
             "archive/2024-02/all_nights.dat.zst", "archive/2024-02/night.dat",
             "archive/2024-02/night.dat.xz", "archive/2024-03/-x.dat.bz2",
             "archive/2024-03/broken.dat.gz", f"archive/2024-03/{HOSTILE}/{HOSTILE}.dat",
             "archive/2024-03/quiet.dat", "extra/40"]
    return ["archive", "extra/40"], names


def install(top, name):
    """The batch, the program and the figures command copied into a folder
    of their own, as an installation; returns the batch's path there."""
    folder = os.path.join(top, name)
    os.makedirs(folder)
    for program in (BATCH, os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe"), FIGURES):
        if os.path.exists(program):
            shutil.copy(program, folder)
    return os.path.join(folder, os.path.basename(BATCH))


def batch(arguments, cwd, env=None, check_status=None, command=BATCH, timeout=None):
    result = subprocess.run([command] + arguments, cwd=cwd, env=env, capture_output=True,
                            text=True, stdin=subprocess.DEVNULL, timeout=timeout)
    if check_status is not None and result.returncode != check_status:
        raise AssertionError(f"exit status {result.returncode}, not {check_status}\n"
                             f"stdout:\n{result.stdout}\nstderr:\n{result.stderr}")
    return result


def read_summary(output):
    with open(os.path.join(output, "summary.csv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def svg_texts(path):
    """Every text an SVG picture shows, references resolved."""
    root = ElementTree.parse(path).getroot()
    return ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(folder):
    """Every file under a folder with a digest of its content and its times."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            status = os.stat(path)
            files[os.path.relpath(path, folder)] = (
                hashlib.sha256(read_bytes(path)).hexdigest(), status.st_mtime_ns)
    return files


def report_figures(run_folder):
    """The figures of a run, read afresh from its report and console output."""
    reports = [name for name in os.listdir(run_folder) if name.endswith(".pchk")]
    assert len(reports) == 1, reports
    with open(os.path.join(run_folder, reports[0]), encoding="latin-1") as f:
        report = f.read().split("\n")
    summary = report[report.index("Summary results:") + 1:]
    figures = {}
    only = False
    for line in summary:
        words = line.split()
        if line.startswith(" There are"):
            figures["switches_total"] = words[2]
        elif line.startswith(" Only "):
            only = True
        elif line.startswith(" (Az,El) = ("):
            inner = line[line.index("= (") + 3:line.rindex(")")]
            figures["mean_azimuth_deg"], figures["mean_elevation_deg"] = [
                part.strip() for part in inner.split(",")]
        elif line.startswith(" Total position error after"):
            figures["settle_error_rms_arcsec"] = words[-1]
        elif line.startswith(" Total position RMS for"):
            figures["window_rms_rms_arcsec"] = words[-1]
        elif line.endswith("arcsec peak spec."):
            figures["peak_failures"] = words[0]
        elif line.endswith("arcsec peak spec for 0.5 seconds"):
            figures["stay_put_failures"] = words[0]
        elif line.endswith("arcsec RMS spec."):
            figures["rms_failures"] = words[0]
        elif line.startswith(" Report:"):
            figures["position_angle_deg"] = line[16:22].strip()
    total = int(figures["switches_total"])
    figures["switches_considered"] = str(total // 2 if only else total)
    with open(os.path.join(run_folder, "console.txt"), encoding="latin-1") as f:
        console = f.read().split("\n")
    averages = console[console.index(" Simple average:") + 1:]
    figures["settle_error_average_arcsec"] = averages[0].split()[-1]
    figures["window_rms_average_arcsec"] = averages[1].split()[-1]
    return figures


def session_processes(session):
    """The processes of a session, by pid, with their command lines."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except OSError:
            continue
        if int(fields[3]) == session:
            found[int(entry)] = command
    return found


def processes_working_under(folder):
    """Every process whose working folder lies under `folder`, by pid."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            cwd = os.readlink(f"/proc/{entry}/cwd")
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except OSError:
            continue
        if cwd == folder or cwd.startswith(folder + "/"):
            found[int(entry)] = command
    return found


def wait_until_gone(find, limit=20):
    """What `find` still finds once it finds nothing, or after `limit`
    seconds (a guard against a hang, not a measure)."""
    deadline = time.monotonic() + limit
    while True:
        left = find()
        if not left or time.monotonic() > deadline:
            return left
        time.sleep(0.05)


def log_rows(page):
    """The page's rows of logs, without the health section's rows."""
    return [row for row in page.rows
            if row["cells"] and not (row["class"] or "").startswith(("health", "change"))]


def scratch_left(output):
    """Files a batch or a worker makes on the way and removes: hidden
    temporaries, named pipes, the decompressor's passing messages."""
    left = []
    for root, folders, files in os.walk(output):
        for name in files + folders:
            path = os.path.join(root, name)
            if name == ".pointingProbeBatch-output" and root == output:
                continue
            if name.startswith(".") or stat.S_ISFIFO(os.lstat(path).st_mode):
                left.append(os.path.relpath(path, output))
    return left


def markers(output):
    runs = os.path.join(output, "runs")
    if not os.path.isdir(runs):
        return {}
    found = {}
    for folder in os.listdir(runs):
        marker = os.path.join(runs, folder, "complete")
        if os.path.exists(marker):
            found[folder] = os.stat(marker).st_mtime_ns
    return found


class ArchiveTest(unittest.TestCase):
    """One batch over a small archive, then its results checked against the
    runs' own files."""

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-archive-")
        cls.top = cls.temp.name
        cls.inputs, cls.names = make_archive(cls.top)
        cls.before = snapshot(os.path.join(cls.top, "archive"))
        # The output folder's name, and the installation's, are as hostile
        # as a log's, and hold what GNU parallel would replace.
        name = "out " + PLACEHOLDERS + " " + HOSTILE
        cls.output = os.path.join(cls.top, name)
        command = install(cls.top, "installed " + PLACEHOLDERS + " " + HOSTILE)
        cls.result = batch(["-o", name] + cls.inputs, cls.top, command=command)
        cls.rows = read_summary(cls.output)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def row(self, name):
        return self.rows[self.names.index(name)]

    def test_a_failed_log_does_not_stop_the_others(self):
        self.assertEqual(self.result.returncode, 1, self.result.stderr)
        # The failure is the run's, told in its row: the batch itself
        # reports nothing.
        self.assertEqual(self.result.stderr, "")
        self.assertIn("10 logs, 10 run now; 1 ended with an error", self.result.stdout)
        statuses = {row["log"]: row["status"] for row in self.rows}
        broken = statuses.pop("archive/2024-03/broken.dat.gz")
        self.assertNotIn(broken, ("", "0"))
        self.assertEqual(set(statuses.values()), {"0"})
        self.assertIn("gzip", self.row("archive/2024-03/broken.dat.gz")["error"])

    def test_one_row_per_log_in_the_order_given(self):
        self.assertEqual([row["log"] for row in self.rows], self.names)

    def test_every_log_has_a_run_folder_of_its_own(self):
        folders = [row["run_folder"] for row in self.rows]
        self.assertEqual(sorted(folders), sorted(os.listdir(os.path.join(self.output, "runs"))))
        self.assertEqual(len(set(folders)), len(folders))

    def test_rows_hold_what_each_runs_report_and_console_say(self):
        for row in self.rows:
            if row["status"] != "0":
                continue
            figures = report_figures(os.path.join(self.output, "runs", row["run_folder"]))
            for field, value in figures.items():
                self.assertEqual(row[field], value, f"{row['log']!r}: {field}")

    def test_names_the_program_would_misread_are_analysed(self):
        # A number, a keyword and an option to the program, were they handed
        # on as they stand.
        for name in ("extra/40", "archive/2024-02/all_nights.dat.zst",
                     "archive/2024-01/sub/evening 2.dat.gz", "archive/2024-03/-x.dat.bz2"):
            self.assertEqual(self.row(name)["status"], "0", name)
            self.assertGreater(int(self.row(name)["switches_total"]), 0, name)

    def test_a_log_without_switches_gives_the_programs_nan(self):
        row = self.row("archive/2024-03/quiet.dat")
        self.assertEqual((row["switches_total"], row["settle_error_rms_arcsec"],
                          row["window_rms_average_arcsec"], row["peak_failures"]),
                         ("0", "NaN", "NaN", "0"))

    def test_a_failed_run_keeps_its_standard_error_and_leaves_figures_empty(self):
        row = self.row("archive/2024-03/broken.dat.gz")
        for field in ("switches_total", "mean_azimuth_deg", "settle_error_rms_arcsec",
                      "rms_failures"):
            self.assertEqual(row[field], "", field)
        errors = read_bytes(os.path.join(self.output, "runs", row["run_folder"], "errors.txt"))
        self.assertIn(b"gzip", errors)

    def test_failure_log_is_every_runs_line_in_log_order(self):
        expected = b"".join(
            read_bytes(os.path.join(self.output, "runs", row["run_folder"],
                                    "AnalysisFailures.All"))
            for row in self.rows if row["status"] == "0")
        self.assertEqual(read_bytes(os.path.join(self.output, "AnalysisFailures.All")), expected)
        self.assertEqual(expected.count(b"\n"), 9)

    def test_compressed_logs_stream_and_leave_no_copy(self):
        for name in self.names:
            if name.endswith((".gz", ".xz", ".zst", ".bz2")):
                folder = os.path.join(self.output, "runs", self.row(name)["run_folder"])
                unpacked = os.path.basename(name).rsplit(".", 1)[0]
                self.assertFalse(os.path.lexists(os.path.join(folder, unpacked)), name)
        self.assertEqual(scratch_left(self.output), [])

    def test_the_page_lists_every_log_without_figures(self):
        page = HtmlPage.read(os.path.join(self.output, "index.html"))
        listed = log_rows(page)
        self.assertEqual(len(listed), len(self.names))
        for row, summary in zip(listed, self.rows):
            self.assertEqual(row["class"] == "failed", summary["status"] != "0", summary["log"])
            self.assertFalse([link for link in row["links"] if "figures" in link])

    def test_no_job_read_another_folder(self):
        # GNU parallel replaced nothing: the one output folder holds it all.
        self.assertEqual(len(os.listdir(os.path.join(self.output, "runs"))), len(self.names))
        for root, folders, files in os.walk(self.top):
            self.assertFalse([n for n in folders + files if "EVAL" in n and "{=" not in n], root)

    def test_the_archive_is_never_written_to(self):
        self.assertEqual(snapshot(os.path.join(self.top, "archive")), self.before)

    def test_hostile_names_run_nothing_and_land_in_their_row(self):
        name = f"archive/2024-03/{HOSTILE}/{HOSTILE}.dat"
        self.assertEqual(self.row(name)["status"], "0")
        for root, folders, files in os.walk(self.top):
            self.assertNotIn("PWNED", folders + files, root)

    def test_trend_is_an_svg_drawing(self):
        root = ElementTree.parse(os.path.join(self.output, "trend.svg")).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")


class UsageTest(unittest.TestCase):
    """What stops a batch before it runs (exit status 2 and a message), and
    what it never takes for a log."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="batch-usage-")
        self.top = self.temp.name
        generate(os.path.join(self.top, "logs", "a.dat"), 1, samples=300)
        os.makedirs(os.path.join(self.top, "empty"))
        with open(os.path.join(self.top, "blocked"), "w"):
            pass

    def tearDown(self):
        self.temp.cleanup()

    def test_refusals(self):
        # What the command line itself refuses is in tests/kit/command_lines.py.
        cases = [
            (["-o", "out", "logs", "missing.dat"], "missing.dat: no such log"),
            (["-o", "out", "empty"], "no logs found"),
            (["-o", "blocked/out", "logs"], "cannot make the output folder"),
        ]
        for arguments, message in cases:
            result = batch(arguments, self.top)
            self.assertEqual(result.returncode, 2, arguments)
            self.assertTrue(result.stderr.startswith("pointingProbeBatch: "), result.stderr)
            self.assertIn(message, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.top, "out")), arguments)

    def test_one_batch_at_a_time_in_an_output_folder(self):
        os.makedirs(os.path.join(self.top, "busy"))
        with open(os.path.join(self.top, "busy", "lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            result = batch(["-o", "busy", "logs"], self.top, check_status=2)
        self.assertIn("another batch is using this output folder", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.top, "busy", "plan")))

    def test_an_output_folder_inside_the_archive_is_not_searched(self):
        for _ in range(2):
            result = batch(["-o", "logs/results", "logs"], self.top, check_status=0)
        self.assertIn("1 log, 0 run now", result.stdout)

    def test_every_tool_is_looked_for_before_anything_runs(self):
        # The batch alone with the program beside it, and a PATH with every
        # tool a batch may need but one.
        bin_folder = os.path.join(self.top, "bin")
        os.makedirs(bin_folder)
        shutil.copy(BATCH, bin_folder)
        os.symlink(os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe"),
                   os.path.join(bin_folder, "pointingRecoveryProbe"))
        command = os.path.join(bin_folder, os.path.basename(BATCH))
        tools = {name: shutil.which(name) for name in ("parallel", "gnuplot", "perl")}
        tools["pointingProbeFigures"] = FIGURES
        cases = [
            ("parallel", ["logs"], "GNU parallel"),
            ("gnuplot", ["logs"], "gnuplot (draws trend.svg)"),
            ("pointingProbeFigures", ["--figures", "logs"], "pointingProbeFigures"),
        ]
        for missing, arguments, message in cases:
            path = os.path.join(self.top, "path-without-" + missing)
            os.makedirs(path)
            for name, found in tools.items():
                if name != missing:
                    os.symlink(found, os.path.join(path, name))
            env = dict(os.environ, PATH=path)
            result = subprocess.run([command, "-o", "out"] + arguments, cwd=self.top, env=env,
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
            self.assertIn(message, result.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.top, "out")), missing)

    def test_a_clean_batch_says_only_its_summary(self):
        result = batch(["-o", "out", "logs"], self.top, check_status=0)
        self.assertEqual(result.stderr, "")
        self.assertEqual(result.stdout.splitlines(),
                         ["pointingProbeBatch: 1 log, 1 run now; 0 ended with an error",
                          "Results in: " + os.path.join(self.top, "out", "summary.csv")])
        self.assertEqual(scratch_left(os.path.join(self.top, "out")), [])

    def test_failed_logs_are_named_and_undated_logs_named_along_the_trends(self):
        # Twelve logs that fail and two that do not, none with a date: the
        # console names the first ten that failed, as given, and counts the
        # rest; the trends name every log along their axis.
        logs = os.path.join(self.top, "logs")
        for number in range(1, 13):
            with open(os.path.join(logs, f"broken {number:02}.dat.gz"), "wb") as f:
                f.write(b"not packed at all\n")
        for name in ("z one.dat", "z two.dat"):
            shutil.copy(NO_SWITCHES, os.path.join(logs, name))
        # a.dat without the dates in its records.
        subprocess.run([sys.executable, GENERATOR, "--samples", "2500", "--time-only", "--output",
                        os.path.join(logs, "a.dat")], check=True)
        result = batch(["-o", "out", "logs"], self.top, check_status=1)
        named = ", ".join(f"logs/broken {number:02}.dat.gz" for number in range(1, 11))
        self.assertEqual(result.stdout.splitlines()[0],
                         f"pointingProbeBatch: 15 logs, 15 run now; 12 ended with an error: "
                         f"{named} and 2 more")
        names = [row["log"] for row in read_summary(os.path.join(self.top, "out"))]
        for picture in ("trend.svg", "settle-trend.svg"):
            texts = svg_texts(os.path.join(self.top, "out", picture))
            self.assertEqual([name for name in names if name not in texts], [], picture)
            self.assertTrue([t for t in texts if "in the order of summary.csv" in t], picture)

    def test_one_file_is_one_log_and_output_folders_are_never_searched(self):
        logs = os.path.join(self.top, "logs")
        os.makedirs(os.path.join(logs, "more"))
        os.link(os.path.join(logs, "a.dat"), os.path.join(logs, "more", "hard.dat"))
        os.symlink(os.path.join(logs, "a.dat"), os.path.join(logs, "more", "soft.dat"))
        # An earlier batch's output in the archive, moved and copied.
        batch(["-o", "logs/old", "logs"], self.top, check_status=0)
        shutil.copytree(os.path.join(logs, "old"), os.path.join(logs, "older"), symlinks=False)
        # One that an earlier build made, which did not mark its output folders.
        shutil.copytree(os.path.join(logs, "old"), os.path.join(logs, "unmarked"), symlinks=False)
        os.remove(os.path.join(logs, "unmarked", ".pointingProbeBatch-output"))
        cases = [
            (["logs"], "logs/a.dat"),
            (["logs", "logs", "logs/more/soft.dat"], "logs/a.dat"),
            (["logs/more/hard.dat", "logs"], "logs/more/hard.dat"),
            (["logs/older"], None),
        ]
        for inputs, only in cases:
            shutil.rmtree(os.path.join(self.top, "out"), ignore_errors=True)
            result = batch(["-o", "out"] + inputs, self.top)
            if only is None:
                self.assertEqual(result.returncode, 2, inputs)
                self.assertIn("no logs found", result.stderr)
                continue
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual([row["log"] for row in read_summary(os.path.join(self.top, "out"))],
                             [only], inputs)

    def test_an_unreadable_subfolder_is_named_and_the_rest_analysed(self):
        if os.geteuid() == 0 and shutil.which("setpriv") is None:
            self.skipTest("setpriv is needed to drop root's power over permissions")
        generate(os.path.join(self.top, "logs", "secret", "b.dat"), 2, samples=300)
        os.chmod(os.path.join(self.top, "logs", "secret"), 0)
        # Root reads any folder; without these powers it reads as its owner.
        launcher = (["setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search"]
                    if os.geteuid() == 0 else [])
        result = subprocess.run(launcher + [BATCH, "-o", "out", "logs"], cwd=self.top,
                                capture_output=True, text=True, stdin=subprocess.DEVNULL)
        os.chmod(os.path.join(self.top, "logs", "secret"), 0o755)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr,
                         "pointingProbeBatch: logs/secret: cannot search: Permission denied\n")
        rows = read_summary(os.path.join(self.top, "out"))
        self.assertEqual([(row["log"], row["status"]) for row in rows], [("logs/a.dat", "0")])


class ResumeTest(unittest.TestCase):
    """A batch stopped half-way ends, once run again, with the results of one
    that was never stopped."""

    LOGS = 120

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-resume-")
        cls.top = cls.temp.name
        seeds = os.path.join(cls.top, "seeds")
        for seed in range(3):
            generate(os.path.join(seeds, f"{seed}.dat"), seed + 1, samples=3000)
        for i in range(cls.LOGS):
            folder = os.path.join(cls.top, "archive", f"week{i // 20:02d}")
            os.makedirs(folder, exist_ok=True)
            # Copies: links to one file would be one log.
            if i == cls.LOGS - 1:
                # The last log takes a second: the batch is still at work
                # when the first runs are marked and the signal comes.
                zeros_log(os.path.join(folder, f"night{i:03d}.dat.gz"), 400)
            else:
                shutil.copy(os.path.join(seeds, f"{i % 3}.dat"),
                            os.path.join(folder, f"night{i:03d}.dat"))
        cls.whole = batch(["-o", "whole", "archive"], cls.top, check_status=0)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def interrupt_half_way(self, output):
        """Starts a batch on one job slot and sends it Ctrl-C's signal once
        some runs are complete; returns the runs complete then."""
        process = subprocess.Popen([BATCH, "-o", output, "-j", "1", "archive"], cwd=self.top,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   start_new_session=True)
        deadline = time.monotonic() + 60
        while len(markers(os.path.join(self.top, output))) < 10:
            self.assertIsNone(process.poll(), "the batch ended before it was interrupted")
            self.assertLess(time.monotonic(), deadline)
            time.sleep(0.002)
        os.killpg(process.pid, signal.SIGINT)
        process.communicate(timeout=60)
        self.assertNotEqual(process.returncode, 0)
        # Whatever the batch started is gone before it is resumed.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                os.killpg(process.pid, 0)
            except ProcessLookupError:
                break
            time.sleep(0.05)
        complete = markers(os.path.join(self.top, output))
        self.assertLess(len(complete), self.LOGS, "the batch ended before it was interrupted")
        return complete

    def test_resumed_batch_gives_the_results_of_an_uninterrupted_one(self):
        complete = self.interrupt_half_way("part")
        result = batch(["-o", "part", "archive"], self.top, check_status=0)
        self.assertIn(f"{self.LOGS} logs, {self.LOGS - len(complete)} run now", result.stdout)
        # The runs that were complete are kept as they were.
        kept = markers(os.path.join(self.top, "part"))
        for folder, written in complete.items():
            self.assertEqual(kept[folder], written, folder)
        for name in ("summary.csv", "AnalysisFailures.All"):
            self.assertEqual(read_bytes(os.path.join(self.top, "part", name)),
                             read_bytes(os.path.join(self.top, "whole", name)), name)

    def test_complete_runs_are_redone_when_forced_or_run_otherwise(self):
        output = os.path.join(self.top, "again")
        shutil.copytree(os.path.join(self.top, "whole"), output, symlinks=True)
        cases = [([], 0), (["--force"], self.LOGS), (["--", "2"], self.LOGS), (["--", "2"], 0)]
        for arguments, rerun in cases:
            result = batch(["-o", "again", "archive"] + arguments, self.top, check_status=0)
            self.assertIn(f"{self.LOGS} logs, {rerun} run now", result.stdout, arguments)
        self.assertEqual({row["switches_total"] for row in read_summary(output)[:-1]}, {"2"})


class RedoTest(unittest.TestCase):
    """A run is kept only while everything it depended on stands: the log,
    the build of the program, the run's own files, and its good end."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="batch-redo-")
        self.top = self.temp.name
        for i in range(4):
            generate(os.path.join(self.top, "logs", f"n{i}.dat"), i + 1, samples=3000)

    def tearDown(self):
        self.temp.cleanup()

    def run_folder(self, output, log):
        rows = read_summary(os.path.join(self.top, output))
        return os.path.join(self.top, output, "runs",
                            next(row["run_folder"] for row in rows if row["log"] == log))

    def test_what_changed_is_redone(self):
        def touch(path):
            status = os.stat(path)
            os.utime(path, ns=(status.st_atime_ns, status.st_mtime_ns + 1))

        def rewrite(path):
            generate(path, 9, samples=3000)

        def cut(path):
            os.truncate(path, os.path.getsize(path) // 2)

        cases = [
            ("the log touched, one ns later", lambda: touch("logs/n1.dat"), 1),
            ("the log rewritten", lambda: rewrite("logs/n2.dat"), 1),
            ("a report cut short", lambda: cut(os.path.join(self.run_folder("out", "logs/n0.dat"),
                                                            "n0.pchk")), 1),
            ("a report removed", lambda: os.remove(
                os.path.join(self.run_folder("out", "logs/n3.dat"), "n3.pchk")), 1),
            ("the console output touched", lambda: touch(
                os.path.join(self.run_folder("out", "logs/n1.dat"), "console.txt")), 1),
            ("the plot data removed", lambda: os.remove(
                os.path.join(self.run_folder("out", "logs/n0.dat"), "pointingProbePlot.dat")), 1),
            ("nothing", lambda: None, 0),
        ]
        batch(["-o", "out", "logs"], self.top, check_status=0)
        for change, make, rerun in cases:
            old = os.getcwd()
            os.chdir(self.top)
            try:
                make()
            finally:
                os.chdir(old)
            result = batch(["-o", "out", "logs"], self.top, check_status=0)
            self.assertIn(f"4 logs, {rerun} run now", result.stdout, change)
        # The results are those of a batch run afresh on the logs as they are.
        batch(["-o", "fresh", "logs"], self.top, check_status=0)
        self.assertEqual(read_bytes(os.path.join(self.top, "out", "summary.csv")).replace(
            b"out", b""), read_bytes(os.path.join(self.top, "fresh", "summary.csv")))

    def test_another_build_of_the_program_redoes_every_run(self):
        command = install(self.top, "installed")
        batch(["-o", "out", "logs"], self.top, check_status=0, command=command)
        with open(os.path.join(self.top, "installed", "pointingRecoveryProbe"), "ab") as program:
            program.write(b"\0")
        result = batch(["-o", "out", "logs"], self.top, check_status=0, command=command)
        self.assertIn("4 logs, 4 run now", result.stdout)

    def test_a_failed_run_is_redone_until_it_ends_well(self):
        packed = os.path.join(self.top, "logs", "n0.dat")
        with open(packed, "rb") as f:
            whole = gzip.compress(f.read())
        os.remove(packed)
        with open(packed + ".gz", "wb") as f:
            f.write(whole[:len(whole) // 2])
        cases = [
            # the archive, then what the run of n0.dat.gz gives
            ("cut short", 4, "gzip: unexpected end of file"),
            ("cut short, again", 1, "gzip: unexpected end of file"),
            ("whole", 1, ""),
            ("whole, again", 0, ""),
        ]
        for state, rerun, error in cases:
            if state == "whole":  # mended
                with open(packed + ".gz", "wb") as f:
                    f.write(whole)
            result = batch(["-o", "out", "logs"], self.top)
            self.assertIn(f"4 logs, {rerun} run now", result.stdout, state)
            row = read_summary(os.path.join(self.top, "out"))[0]
            self.assertEqual(row["log"], "logs/n0.dat.gz")
            self.assertEqual(result.returncode, 1 if error else 0, state)
            self.assertEqual(row["status"] != "0", bool(error), state)
            self.assertIn(error, row["error"], state)
            if error:
                self.assertEqual(row["switches_total"], "", state)
            self.assertEqual(scratch_left(os.path.join(self.top, "out")), [], state)

    def test_a_program_that_stops_reading_early_is_no_failure(self):
        # A switch limit ends the program long before the decompressor has
        # written the whole log, which then ends with SIGPIPE.
        generate(os.path.join(self.top, "long", "big.dat"), 5, samples=40000)
        for command, ending in (("gzip", ".gz"), ("xz", ".xz"), ("zstd", ".zst"),
                                ("bzip2", ".bz2")):
            with open(os.path.join(self.top, "long", "big.dat"), "rb") as source, \
                    open(os.path.join(self.top, "long", "big" + ending + ".dat" + ending),
                         "wb") as target:
                subprocess.run([command, "-c"], stdin=source, stdout=target, check=True)
        result = batch(["-o", "out", "long", "--", "1"], self.top, check_status=0)
        rows = read_summary(os.path.join(self.top, "out"))
        self.assertEqual(len(rows), 5, result.stdout)
        self.assertEqual({(row["status"], row["switches_total"]) for row in rows}, {("0", "1")})


def zeros_log(path, megabytes):
    """A gzip log whose one record after the header goes on as `megabytes`
    of zeros without a line end: a small file whose analysis reads for a
    while, in fixed memory."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as target:
        packer = subprocess.Popen(["gzip", "-1", "-c"], stdin=subprocess.PIPE, stdout=target)
        packer.stdin.write(b"header 1\nheader 2\n12:00:00.000 1 2 3 4 5 6 7 8\n")
        block = bytes(1 << 20)
        for _ in range(megabytes):
            packer.stdin.write(block)
        packer.stdin.close()
        packer.wait()


def program_run(folder, name, content, words=()):
    """The program run in a folder of its own on a log of this content named
    `name`, given as "./name": every file it leaves and its console."""
    os.makedirs(folder)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)
    console = subprocess.run([os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe"),
                              "./" + name, *words], cwd=folder, capture_output=True)
    files = {n: read_bytes(os.path.join(folder, n)) for n in os.listdir(folder) if n != name}
    return files, console.stdout, console.returncode


class UnpackingTest(unittest.TestCase):
    """Compressed logs are unpacked and analysed in the worker's own process:
    each run folder holds, byte for byte, what the program writes there on
    the unpacked log (as the command-line decompressor writes it) under the
    same name, and a log that does not unpack well has its row say why."""

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="batch-unpacking-")
        self.top = self.temp.name

    def tearDown(self):
        self.temp.cleanup()

    def test_every_run_is_the_programs_on_the_unpacked_log(self):
        logs = os.path.join(self.top, "logs")
        generate(os.path.join(self.top, "plain", "whole.dat"), 20, samples=4000)
        whole = read_bytes(os.path.join(self.top, "plain", "whole.dat"))
        lines = whole.split(b"\n")
        damaged = b"\n".join(lines[:900] + [b"12:00:00.000 garbage 1 2", b"\x00\xff" * 300,
                                            b"1" * 200000] + lines[900:])
        cut = whole[:whole.index(b"\n", len(whole) // 2) + 7]
        packed = gzip.compress(whole)
        contents = {
            "whole.dat.gz": packed,
            "cut-inside-a-line.dat.gz": gzip.compress(cut),
            "damaged.dat.gz": gzip.compress(damaged),
            "two-members.dat.gz": gzip.compress(whole[:50000]) + gzip.compress(whole[50000:]),
            "not-gzip.dat.gz": whole[:5000],
            "truncated.dat.gz": packed[:len(packed) * 2 // 3],
            "trailing-garbage.dat.gz": packed + b"garbage",
            "empty.dat.gz": b"",
        }
        os.makedirs(logs)
        for name, content in contents.items():
            with open(os.path.join(logs, name), "wb") as f:
                f.write(content)
        for command, ending in (("xz", ".xz"), ("zstd", ".zst"), ("bzip2", ".bz2")):
            with open(os.path.join(logs, "whole" + ending + ".dat" + ending), "wb") as target:
                subprocess.run([command, "-c"], input=whole, stdout=target, check=True)
        result = batch(["-o", "out", "logs"], self.top, timeout=600)
        self.assertEqual(result.returncode, 1, result.stderr)
        rows = {row["log"]: row for row in read_summary(os.path.join(self.top, "out"))}
        errors = {
            "not-gzip.dat.gz": "gzip: not in gzip format",
            "truncated.dat.gz": "gzip: unexpected end of file",
            "trailing-garbage.dat.gz": "gzip: decompression OK, trailing garbage ignored",
            "empty.dat.gz": "gzip: unexpected end of file",
        }
        for packed_log in sorted(os.listdir(logs)):
            with self.subTest(log=packed_log):
                row = rows["logs/" + packed_log]
                self.assertEqual(row["error"], errors.get(packed_log, ""))
                if packed_log in errors:
                    self.assertNotEqual(row["status"], "0")
                    continue
                self.assertEqual(row["status"], "0")
                tool = {".gz": "gzip", ".xz": "xz", ".zst": "zstd", ".bz2": "bzip2"}[
                    os.path.splitext(packed_log)[1]]
                unpacked = subprocess.run([tool, "-dc", os.path.join(logs, packed_log)],
                                          capture_output=True, check=True).stdout
                run_folder = os.path.join(self.top, "out", "runs", row["run_folder"])
                name = os.path.splitext(packed_log)[0]
                files, console, status = program_run(
                    os.path.join(self.top, "program", packed_log), name, unpacked)
                self.assertEqual(status, 0)
                for file, content in files.items():
                    self.assertEqual(read_bytes(os.path.join(run_folder, file)), content, file)
                self.assertEqual(read_bytes(os.path.join(run_folder, "console.txt")), console)
        # No link to a pipe and no scratch file outlives its run.
        for row in rows.values():
            folder = os.path.join(self.top, "out", "runs", row["run_folder"])
            self.assertEqual([n for n in os.listdir(folder)
                              if os.path.islink(os.path.join(folder, n))], [], row["log"])
        self.assertEqual(scratch_left(os.path.join(self.top, "out")), [])


class IsolationTest(unittest.TestCase):
    """A log whose analysis crashes or hangs costs the others nothing: its
    worker's analysing process is replaced and the log is run alone by the
    program, where a crash is its status and a hang ends after the log
    timeout. The fault is made from outside, at the moment the analysing
    process is on a slow log (seconds of zeros), every time."""

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-isolation-")
        cls.top = cls.temp.name
        logs = os.path.join(cls.top, "logs")
        zeros_log(os.path.join(logs, "b-slow.dat.gz"), 1200)
        for i, name in enumerate(("a-first.dat", "c-after.dat", "d-last.dat")):
            generate(os.path.join(logs, name), i + 1, samples=1500)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def on_the_slow_log(self, output, process, program=False):
        """The pid of the process that analyses the slow log: the worker's
        analysing process, or with `program` the program run alone."""
        started = time.monotonic()
        while True:
            self.assertIsNone(process.poll(), "the batch ended before the fault")
            self.assertLess(time.monotonic() - started, 120)
            for pid, command in processes_working_under(os.path.join(output, "runs")).items():
                try:
                    cwd = os.readlink(f"/proc/{pid}/cwd")
                except OSError:
                    continue
                is_program = command.split(" ")[0].endswith("pointingRecoveryProbe")
                if "b-slow.dat.gz-" in cwd and is_program == program and \
                        (program or "--worker" in command):
                    return pid
            time.sleep(0.005)

    def test_a_crash_or_a_hang_costs_only_its_own_log(self):
        cases = [
            # what befalls the analysis of the slow log, then its row's status and error
            ("the analysing process crashes", [signal.SIGSEGV], "0", ""),
            ("the analysing process hangs", [signal.SIGSTOP], "0", ""),
            ("the program alone hangs too", [signal.SIGSTOP, signal.SIGSTOP], "124",
             "stopped after 1 s without reading or writing a byte (--log-timeout)"),
        ]
        for number, (what, faults, status, error) in enumerate(cases):
            with self.subTest(what):
                output = os.path.join(self.top, f"out{number}")
                process = subprocess.Popen([BATCH, "-o", output, "-j", "1", "--log-timeout", "1",
                                            "logs"], cwd=self.top, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, text=True)
                for i, fault in enumerate(faults):
                    os.kill(self.on_the_slow_log(output, process, program=i > 0), fault)
                out, err = process.communicate(timeout=300)
                self.assertEqual(process.returncode, 0 if status == "0" else 1, err)
                self.assertIn("b-slow.dat.gz did not come to its end", err)
                rows = {row["log"]: row for row in read_summary(output)}
                self.assertEqual(len(rows), 4, out)
                self.assertEqual((rows["logs/b-slow.dat.gz"]["status"],
                                  rows["logs/b-slow.dat.gz"]["error"]), (status, error))
                for log in ("logs/a-first.dat", "logs/c-after.dat", "logs/d-last.dat"):
                    self.assertEqual((rows[log]["status"], rows[log]["error"]), ("0", ""), log)
                self.assertEqual(processes_working_under(output), {})
                self.assertEqual(scratch_left(output), [])


class SignalTest(unittest.TestCase):
    """A signal ends a batch and everything it started, at once, and leaves
    results that say what did not run; a decompression bomb costs time, not
    disk."""

    LOGS = 24
    SLOW = 4

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-signal-")
        cls.top = cls.temp.name
        seeds = os.path.join(cls.top, "seeds")
        generate(os.path.join(seeds, "0.dat"), 1, samples=60000)
        with open(os.path.join(seeds, "0.dat"), "rb") as f:
            packed = gzip.compress(f.read(), compresslevel=1)
        for i in range(cls.LOGS):
            folder = os.path.join(cls.top, "archive", f"week{i // 8}")
            os.makedirs(folder, exist_ok=True)
            if i >= cls.LOGS - cls.SLOW:
                # The last logs take a second each: the batch is still at
                # work when the first runs are marked and the signal comes.
                zeros_log(os.path.join(folder, f"night{i:02d}.dat.gz"), 400)
            elif i % 2:
                with open(os.path.join(folder, f"night{i:02d}.dat.gz"), "wb") as f:
                    f.write(packed)
            else:
                shutil.copy(os.path.join(seeds, "0.dat"), os.path.join(folder, f"night{i:02d}.dat"))

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_a_signal_ends_every_process_and_leaves_true_results(self):
        cases = [
            (signal.SIGTERM, "the batch alone"),
            (signal.SIGTERM, "its process group"),
            (signal.SIGINT, "its process group"),
            (signal.SIGHUP, "the batch alone"),
        ]
        for number, (sent, to) in enumerate(cases):
            with self.subTest(signal=sent.name, to=to):
                output = os.path.join(self.top, f"out{number}")
                # An older batch's results, whose logs have changed since,
                # must not pass for this batch's.
                batch(["-o", output, "archive/week0"], self.top, check_status=0)
                for root, _, files in os.walk(os.path.join(self.top, "archive")):
                    for name in files:
                        os.utime(os.path.join(root, name))
                self.interrupt(output, sent, to)

    def interrupt(self, output, sent, to):
        process = subprocess.Popen([BATCH, "-o", output, "-j", "2", "archive"], cwd=self.top,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
        started = time.monotonic()
        while len(markers(output)) < 2 or not any(
                "--worker" in command for command in session_processes(process.pid).values()):
            self.assertIsNone(process.poll(), "the batch ended before it was interrupted")
            self.assertLess(time.monotonic() - started, 120)
            time.sleep(0.002)
        # Only the batch holds the output folder's lock.
        lock = os.path.join(output, "lock")
        for pid in session_processes(process.pid):
            if pid == process.pid:
                continue
            try:
                held = [os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")]
            except OSError:
                continue
            self.assertNotIn(lock, held, session_processes(process.pid).get(pid))

        (os.kill if to == "the batch alone" else os.killpg)(process.pid, sent)
        out, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 128 + sent, err)
        self.assertEqual(wait_until_gone(lambda: session_processes(process.pid)), {})
        with open(lock) as f:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        self.assertEqual(scratch_left(output), [])

        rows = read_summary(output)
        self.assertEqual(len(rows), self.LOGS)
        complete = markers(output)
        not_run = [row for row in rows if row["status"] == ""]
        self.assertTrue(not_run, "the batch ended before it was interrupted")
        # Said once: the logs that never ran are neither run nor errors.
        self.assertIn(f"pointingProbeBatch: {self.LOGS} logs: {self.LOGS - len(not_run)} run, "
                      f"{len(not_run)} not run (interrupted: {signal.strsignal(sent)})\n", err)
        self.assertNotIn("run now", out)
        self.assertNotIn("ended with an error", out + err)
        for row in rows:
            if row["status"] == "":
                self.assertEqual(row["error"], "not run: the batch was interrupted")
                self.assertEqual(row["switches_total"], "")
            else:
                self.assertEqual((row["status"], row["error"]), ("0", ""), row["log"])
                self.assertIn(row["run_folder"], complete)
        page = HtmlPage.read(os.path.join(output, "index.html"))
        self.assertEqual(sum(1 for row in page.rows if row["class"] == "failed"), len(not_run))
        self.assertEqual(read_bytes(os.path.join(output, "AnalysisFailures.All")).count(b"\n"),
                         self.LOGS - len(not_run))
        # Run again, the batch finishes what was cut off.
        result = batch(["-o", output, "archive"], self.top, check_status=0)
        self.assertIn(f"{self.LOGS} logs, {len(not_run)} run now", result.stdout)

    def test_a_decompression_bomb_costs_time_not_memory_or_disk(self):
        bomb = os.path.join(self.top, "bomb", "zeros.dat.gz")
        os.makedirs(os.path.dirname(bomb))
        # 200 MB of zeros: one line without an end, 200 kB packed.
        with open(bomb, "wb") as target:
            zeros = subprocess.Popen(["head", "-c", "200000000", "/dev/zero"],
                                     stdout=subprocess.PIPE)
            subprocess.run(["gzip", "-c"], stdin=zeros.stdout, stdout=target, check=True)
            zeros.stdout.close()
            zeros.wait()
        shutil.copy(os.path.join(self.top, "seeds", "0.dat"),
                    os.path.join(self.top, "bomb", "plain.dat"))
        # The batch runs in a child of its own, which reports the peak memory
        # of every process of the batch's tree.
        measure = ("import resource, subprocess, sys\n"
                   "status = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL).returncode\n"
                   "print(status, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
        output = os.path.join(self.top, "bomb-out")
        measured = subprocess.run([sys.executable, "-c", measure, BATCH, "-o", output, "bomb"],
                                  cwd=self.top, capture_output=True, text=True, check=True)
        status, peak_kilobytes = (int(word) for word in measured.stdout.split())
        self.assertIn(status, (0, 1), measured.stderr)
        rows = {row["log"]: row for row in read_summary(output)}
        self.assertEqual(rows["bomb/plain.dat"]["status"], "0")
        self.assertNotEqual(rows["bomb/zeros.dat.gz"]["status"], "")
        runs = os.path.join(output, "runs")
        for folder in os.listdir(runs):
            size = sum(os.lstat(os.path.join(root, name)).st_size
                       for root, _, names in os.walk(os.path.join(runs, folder)) for name in names)
            self.assertLess(size, 8_000_000, folder)
        self.assertEqual(scratch_left(output), [])
        # No process of the batch, the program reading the endless line
        # included, held more than a small part of it.
        self.assertLess(peak_kilobytes, 100_000)


class RemoteTest(unittest.TestCase):
    """The batch spread over a host reached through a real ssh server on the
    loopback address gives what the local batch gives."""

    def setUp(self):
        if os.geteuid() != 0 and os.environ.get("CI") != "true":
            self.skipTest("needs root to start an ssh server (runs in CI)")
        self.temp = tempfile.TemporaryDirectory(prefix="batch-remote-")
        self.top = self.temp.name
        self.sshd = None
        self.start_ssh_server()

    def tearDown(self):
        if self.sshd is not None:
            self.sshd.terminate()
            self.sshd.wait(timeout=10)
            self.sshd_log.close()
        self.temp.cleanup()

    def start_ssh_server(self):
        keys = os.path.join(self.top, "keys")
        os.makedirs(keys)
        for key in ("host", "user"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                            os.path.join(keys, key)], check=True)
        shutil.copy(os.path.join(keys, "user.pub"), os.path.join(keys, "authorized_keys"))
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        config = os.path.join(keys, "sshd_config")
        with open(config, "w") as f:
            f.write(f"ListenAddress 127.0.0.1\nPort {self.port}\n"
                    f"HostKey {keys}/host\nAuthorizedKeysFile {keys}/authorized_keys\n"
                    "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                    "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nPidFile none\n")
        os.makedirs("/run/sshd", exist_ok=True)
        self.sshd_log = open(os.path.join(self.top, "sshd.log"), "w")
        self.sshd = subprocess.Popen(["/usr/sbin/sshd", "-D", "-e", "-f", config],
                                     stdout=self.sshd_log, stderr=subprocess.STDOUT)
        self.login = (f"ssh -p {self.port} -i {keys}/user -o StrictHostKeyChecking=no "
                      f"-o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR "
                      f"{getpass.getuser()}@127.0.0.1")
        deadline = time.monotonic() + 20
        while subprocess.run(self.login.split() + ["true"], capture_output=True).returncode != 0:
            self.assertIsNone(self.sshd.poll(), "the ssh server stopped")
            self.assertLess(time.monotonic(), deadline, "the ssh server does not answer")
            time.sleep(0.1)

    def test_remote_results_equal_local_ones(self):
        inputs, _ = make_archive(self.top)
        local = batch(["-o", "local"] + inputs, self.top)
        self.assertEqual(local.returncode, 1, local.stderr)
        # The output folder's name, and the installation's, reach the remote
        # shell too.
        output = "remote " + PLACEHOLDERS + " " + HOSTILE
        command = install(self.top, "installed " + PLACEHOLDERS + " " + HOSTILE)
        remote = batch(["-o", output, "-S", self.login] + inputs, self.top, command=command)
        self.assertEqual(remote.returncode, 1, remote.stderr)
        self.assertEqual(remote.stderr, "")
        for name in ("summary.csv", "AnalysisFailures.All"):
            self.assertEqual(read_bytes(os.path.join(self.top, output, name)),
                             read_bytes(os.path.join(self.top, "local", name)), name)
        with open(os.path.join(self.top, output, "joblog")) as joblog:
            hosts = {line.split("\t")[1] for line in list(joblog)[1:]}
        self.assertEqual(hosts, {self.login})
        for root, folders, files in os.walk(self.top):
            self.assertNotIn("PWNED", folders + files, root)


    def test_a_signal_ends_the_remote_workers_too(self):
        # Each log takes a second (zeros, unpacked and read) and one runs at
        # a time: the batch is still at work when the test sees its first
        # worker, however busy the machine.
        zeros_log(os.path.join(self.top, "seeds", "0.dat.gz"), 400)
        for i in range(12):
            shutil.copy(os.path.join(self.top, "seeds", "0.dat.gz"),
                        os.path.join(self.top, "seeds", f"night{i:02d}.dat.gz"))
        os.remove(os.path.join(self.top, "seeds", "0.dat.gz"))
        command = BATCH
        output = os.path.join(self.top, "out")
        process = subprocess.Popen([command, "-o", output, "-S", "1/" + self.login, "seeds"],
                                   cwd=self.top, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True, start_new_session=True)
        started = time.monotonic()
        while not any("--worker" in command
                      for command in processes_working_under(output).values()):
            self.assertIsNone(process.poll(), "the batch ended before it was interrupted")
            self.assertLess(time.monotonic() - started, 120)
            time.sleep(0.002)
        os.kill(process.pid, signal.SIGTERM)
        _, err = process.communicate(timeout=60)
        self.assertEqual(process.returncode, 128 + signal.SIGTERM, err)
        # Started by the ssh server, the workers and their programs are no
        # processes of the batch's: they must end all the same.
        self.assertEqual(wait_until_gone(lambda: processes_working_under(output)), {})
        rows = read_summary(output)
        self.assertIn("not run: the batch was interrupted", [row["error"] for row in rows])


class FiguresCase(unittest.TestCase):
    """A batch with --figures, in a scratch folder of its own."""

    def setUp(self):
        if not os.path.exists(FIGURES):
            self.skipTest("pointingProbeFigures is not built beside the batch")
        self.temp = tempfile.TemporaryDirectory(prefix="batch-figures-")
        self.top = self.temp.name

    def tearDown(self):
        self.temp.cleanup()


class FiguresTest(FiguresCase):
    """With --figures, each run's figures and index.html listing every log."""

    def test_index_lists_every_log_with_its_figures(self):
        inputs, names = make_archive(self.top)
        result = batch(["-o", "out", "--figures"] + inputs, self.top)
        self.assertEqual(result.returncode, 1, result.stderr)
        rows = read_summary(os.path.join(self.top, "out"))
        page = HtmlPage.read(os.path.join(self.top, "out", "index.html"))
        self.assertNotIn("script", page.tags)
        listed = log_rows(page)
        # Names are shown as the figures page shows them: a line feed as its
        # visible picture.
        self.assertEqual([row["cells"][1] for row in listed],
                         [name.replace("\n", "\u240a") for name in names])
        for row, summary in zip(listed, rows):
            self.assertEqual(row["class"] == "failed", summary["status"] != "0", summary["log"])
            figures = f"runs/{summary['run_folder']}/figures/index.html"
            if summary["status"] == "0":
                self.assertIn(figures, row["links"])
                self.assertTrue(os.path.exists(os.path.join(self.top, "out", figures)))

def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


class FiguresTitleTest(FiguresCase):
    """Each run's figures are titled after the log as the batch was given it,
    and its night."""

    def test_each_run_is_titled_by_its_log_and_night(self):
        # Nightly folders of logs of one name, and a name of characters that
        # HTML and gnuplot take for their own: each shown as it is.
        awkward = "it's <b>&amp; \"x\" `date`.dat"
        logs = ["nightly/2026-03-01/position.dat", "nightly/2026-03-02/position.dat",
                f"nightly/2026-03-03/{awkward}"]
        for seed, name in enumerate(logs, 1):
            path = os.path.join(self.top, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            subprocess.run([sys.executable, GENERATOR, "--samples", "2500", "--seed", str(seed),
                            "--date", name.split("/")[1], "--output", path], check=True)
        result = batch(["-o", "out", "--figures", "nightly"], self.top, check_status=0)
        self.assertIn("3 logs, 3 run now; 0 ended with an error", result.stdout)
        output = os.path.join(self.top, "out")
        rows = read_summary(output)
        self.assertEqual([row["log"] for row in rows], logs)
        titles = []
        for row in rows:
            title = f"{row['log']} ({row['log'].split('/')[1]})"
            titles.append(title)
            figures = os.path.join(output, "runs", row["run_folder"], "figures")
            page = HtmlPage.read(os.path.join(figures, "index.html"))
            self.assertIn(title, page.h1)
            self.assertIn(title, page.title)
            self.assertNotIn("b", page.tags, "markup from a name became part of the page")
            check_page_numbers(self, page, title)
            pictures = sorted(name for name in os.listdir(figures) if name.endswith(".svg"))
            self.assertIn("step-responses.svg", pictures)
            for picture in pictures:
                texts = svg_texts(os.path.join(figures, picture))
                self.assertTrue([t for t in texts if t.startswith(title + " --- ")],
                                (picture, texts[:5]))
        self.assertEqual(len(set(titles)), 3)
        index = HtmlPage.read(os.path.join(output, "index.html"))
        self.assertEqual([row["cells"][1] for row in log_rows(index)][:3], logs)
        check_page_numbers(self, index, "index.html")
        for words in ("Settle time p50 (s)", "Error at settle time, RMS (arcsec)"):
            self.assertIn(words, index.text)
        # The same logs given the same way: every run is current.
        again = batch(["-o", "out", "--figures", "nightly"], self.top, check_status=0)
        self.assertIn("3 logs, 0 run now; 0 ended with an error", again.stdout)
        # Given another way, each log has another title, and its figures it.
        other = batch(["-o", "out", "--figures", "./nightly"], self.top, check_status=0)
        self.assertIn("3 logs, 3 run now; 0 ended with an error", other.stdout)
        page = HtmlPage.read(os.path.join(output, "runs", rows[0]["run_folder"], "figures",
                                          "index.html"))
        self.assertIn("./" + titles[0], page.h1)


class SettlingTest(unittest.TestCase):
    """Every value of switches.csv, summary.csv and groups.csv checked against
    the settling worked out again from each run's own files; the tables read
    by pandas and R with no options."""

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-settling-")
        cls.top = cls.temp.name
        archive = os.path.join(cls.top, "archive")
        generate(os.path.join(archive, "antenna-A", "night1.dat"), 1, samples=6000)
        generate(os.path.join(archive, "antenna-A", "night2.dat"), 2, samples=4000)
        generate(os.path.join(archive, "antenna-B", "night1.dat"), 3, samples=5000)
        compress(os.path.join(archive, "antenna-B", "night1.dat"),
                 os.path.join(archive, "antenna-B", "night1.dat.gz"), "gzip")
        # A night the logger cut 2.5 s after a switch, in its RMS window, and
        # one outside any antenna.
        whole = os.path.join(cls.top, "whole", "night.dat")
        generate(whole, 4, samples=3000)
        subprocess.run([os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe"),
                        "night.dat"], cwd=os.path.dirname(whole), check=True,
                       capture_output=True)
        with open(os.path.join(os.path.dirname(whole), "night.pchk")) as report:
            times = [float(line[14:25]) for line in report if line.startswith("Switch time")]
        with open(whole) as log:
            lines = log.readlines()
        def seconds(line):
            return int(line[11:13]) * 3600 + int(line[14:16]) * 60 + float(line[17:23])
        os.makedirs(os.path.join(archive, "antenna-B", "sub"))
        with open(os.path.join(archive, "antenna-B", "sub", "cut.dat"), "w") as cut:
            cut.writelines(lines[:2] + [line for line in lines[2:]
                                        if seconds(line) < times[4] + 2.5])
        shutil.copy(NO_SWITCHES, os.path.join(archive, "quiet.dat"))
        cls.group = "antenna-([A-Z])/"
        cls.batches = {
            "main": ["--group", cls.group, "archive"],
            "obx": ["--group", cls.group, "--band", "2.5", "--figures", "archive", "--", "obx"],
        }
        cls.results = {name: batch(["-o", name] + arguments, cls.top)
                       for name, arguments in cls.batches.items()}

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def band(self, name):
        return 2.5 if name == "obx" else 3.0

    def test_batches_end_well(self):
        for name, result in self.results.items():
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr, "")

    def test_each_runs_switches_are_worked_out_from_its_files(self):
        for name in self.batches:
            for row in read_summary(os.path.join(self.top, name)):
                folder = os.path.join(self.top, name, "runs", row["run_folder"])
                report = [f for f in os.listdir(folder) if f.endswith(".pchk")][0]
                expected = response_reference.switch_rows(folder, report, self.band(name))
                table = read_csv(os.path.join(folder, "switches.csv"))
                self.assertEqual(table[1:], expected, (name, row["log"]))
                response_reference.check_spectrum_files(self, folder, folder, report)
                # The summary's row has the run's band figures.
                bands = read_csv(os.path.join(folder, "spectrum-bands.csv"))
                self.assertEqual([row[c] for c in bands[0]], bands[1], (name, row["log"]))
        # The cut night's last switch is cut short, with no settle time, after
        # its settle time: its peak verdict is known.
        cut = [r for r in read_summary(os.path.join(self.top, "main"))
               if r["log"].endswith("cut.dat")][0]
        last = read_csv(os.path.join(self.top, "main", "runs", cut["run_folder"],
                                     "switches.csv"))[-1]
        self.assertEqual((last[12], last[14], last[15], last[17]), ("TRUE", "", "TRUE", ""))

    def test_the_figures_settle_within_the_batchs_band(self):
        # Every run of the batch with --figures has both tables, and they are
        # the same byte for byte; switches that settled show the band mattered.
        rows = read_summary(os.path.join(self.top, "obx"))
        self.assertEqual(len(rows), 5)
        settled = 0
        for row in rows:
            run = os.path.join(self.top, "obx", "runs", row["run_folder"])
            table = read_bytes(os.path.join(run, "switches.csv"))
            self.assertEqual(read_bytes(os.path.join(run, "figures", "switches.csv")), table,
                             row["log"])
            settled += int(row["settled_switches"])
        self.assertGreater(settled, 0)

    def test_the_batch_tables_gather_every_run_in_log_order(self):
        for name in self.batches:
            output = os.path.join(self.top, name)
            summary = read_summary(output)
            gathered = read_csv(os.path.join(output, "switches.csv"))
            self.assertEqual(gathered[0][:2], ["log", "run_folder"])
            expected, groups = [], {}
            for row in summary:
                folder = os.path.join(output, "runs", row["run_folder"])
                runs = read_csv(os.path.join(folder, "switches.csv"))
                self.assertEqual(gathered[0][2:-3], runs[0])
                expected += [[row["log"], row["run_folder"]] + r for r in runs[1:]]
                times = [float(r[17]) for r in runs[1:] if r[17]]
                self.assertEqual(row["settled_switches"], str(len(times)))
                for column, p in (("settle_time_p50_s", 50), ("settle_time_p90_s", 90)):
                    reference = settling_reference.percentile(times, p)
                    self.assertEqual(float(row[column]) if row[column] else None,
                                     nine_digits(reference))
                self.assertEqual(float(row["settle_time_max_s"]) if times else None,
                                 max(times) if times else None)
                group = row["log"].split("/")[1][-1] if "antenna-" in row["log"] else "other"
                g = groups.setdefault(group, {"logs": 0, "rows": []})
                g["logs"] += 1
                g["rows"] += [(row["log"], r) for r in runs[1:]]
                if row["dwell_segments"] not in ("", "0"):
                    g.setdefault("bands", []).append(row)
            self.assertEqual(gathered[0][-3:], ["switch_time_utc", "wind_speed_m_s", "temperature_c"])
            # Without weather, no switch has a wind or a temperature.
            self.assertEqual([r[:-3] for r in gathered[1:]], expected)
            self.assertEqual({tuple(r[-2:]) for r in gathered[1:]}, {("", "")})

            table = read_csv(os.path.join(output, "groups.csv"))
            self.assertEqual([r[0] for r in table[1:]], ["A", "B", "other"])
            for line in table[1:]:
                g = groups[line[0]]
                rows = [r for _, r in g["rows"]]
                figures = dict(zip(table[0], line))
                self.assertEqual(int(figures["logs"]), g["logs"])
                self.assertEqual(int(figures["switches"]), len(rows))
                for test, column in (("peak", 12), ("stay_put", 13), ("rms", 14)):
                    judged = [r[column] for r in rows if r[column]]
                    fraction = judged.count("TRUE") / len(judged) if judged else None
                    field = figures[test + "_pass_fraction"]
                    self.assertEqual(field, shortest(nine_digits(fraction)), test)
                for prefix, column in (("settle_time", 17), ("settle_error", 8),
                                       ("window_rms", 11)):
                    values = [float(r[column]) for r in rows if r[column]]
                    unit = "s" if prefix == "settle_time" else "arcsec"
                    for p, label in ((50, "p50"), (90, "p90")):
                        field = figures[f"{prefix}_{label}_{unit}"]
                        self.assertEqual(float(field) if field else None,
                                         nine_digits(settling_reference.percentile(values, p)),
                                         prefix)
                    field = figures[f"{prefix}_max_{unit}"]
                    self.assertEqual(float(field) if field else None,
                                     max(values) if values else None)
                # How the switches answered their steps (columns after the
                # settling's) and the spectra of the runs with dwell segments.
                header = read_csv(os.path.join(output, "switches.csv"))[0][2:]
                for prefix, name, labels in (
                        ("overshoot", "overshoot_percent", ("p50_percent", "p90_percent")),
                        ("slew_rate_peak", "slew_rate_peak_deg_s", ("p50_deg_s", "p90_deg_s")),
                        ("dead_time", "dead_time_s", ("p50_s", "p90_s")),
                        ("damping_ratio", "damping_ratio", ("p50", "p90"))):
                    column = header.index(name)
                    values = [float(r[column]) for r in rows if r[column]]
                    for p, label in zip((50, 90), labels):
                        reference = settling_reference.percentile(values, p)
                        self.assertEqual(figures[f"{prefix}_{label}"],
                                         response_reference.nine(reference), prefix)
                for name in ("rms_below_1hz", "rms_from_1hz"):
                    values = [float(r[name + "_arcsec"]) for r in g.get("bands", [])]
                    self.assertEqual(figures[name + "_p50_arcsec"], response_reference.nine(
                        settling_reference.percentile(values, 50)), name)
                peaks = [float(r["peak_frequency_hz"]) for r in g.get("bands", [])]
                self.assertEqual(figures["peak_frequency_p50_hz"], response_reference.nine(
                    settling_reference.percentile(peaks, 50)))
                settled = [(float(r[17]), log) for log, r in g["rows"] if r[17]]
                worst = max(settled, key=lambda s: s[0])[1] if settled else ""
                self.assertEqual(figures["worst_log_by_settle_time"], worst)

    def test_pandas_and_r_read_the_tables_with_no_options(self):
        python = "/usr/bin/python3"
        have_pandas = subprocess.run([python, "-c", "import pandas"],
                                     capture_output=True).returncode == 0
        have_r = shutil.which("Rscript") is not None
        if not (have_pandas and have_r):
            if os.environ.get("CI") == "true":
                self.fail("pandas and R are needed (tools/install-packages test)")
            self.skipTest("needs pandas (python3-pandas) and R (r-base-core)")
        output = os.path.join(self.top, "main")
        pandas = subprocess.run(
            [python, "-c",
             "import pandas, sys\n"
             "s = pandas.read_csv('switches.csv')\n"
             "g = pandas.read_csv('groups.csv')\n"
             "m = pandas.read_csv('summary.csv')\n"
             "print(s['settle_time_s'].dtype, s['peak_passed'].dtype, s['switch'].dtype,\n"
             "      g['settle_time_p90_s'].dtype, m['settle_time_p90_s'].dtype, len(s))\n"],
            cwd=output, capture_output=True, text=True, check=True)
        switches = len(read_csv(os.path.join(output, "switches.csv"))) - 1
        self.assertEqual(pandas.stdout.split(),
                         ["float64", "bool", "int64", "float64", "float64", str(switches)])
        r = subprocess.run(
            ["Rscript", "-e",
             "s <- read.csv('switches.csv'); g <- read.csv('groups.csv');"
             "m <- read.csv('summary.csv');"
             "cat(class(s$settle_time_s), class(s$peak_passed), class(g$settle_time_p90_s),"
             "class(m$settle_time_p90_s), nrow(s), '\\n')"],
            cwd=output, capture_output=True, text=True, check=True)
        self.assertEqual(r.stdout.split(),
                         ["numeric", "logical", "numeric", "numeric", str(switches)])

    def test_pictures_and_page(self):
        output = os.path.join(self.top, "main")
        for picture in ("settle-times.svg", "settle-trend.svg", "settle-error-position.svg"):
            root = ElementTree.parse(os.path.join(output, picture)).getroot()
            self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg", picture)
        page = HtmlPage.read(os.path.join(output, "index.html"))
        shown = page.links + [image.get("src") for image in page.images]
        for target in ("settle-times.svg", "settle-trend.svg", "settle-error-position.svg",
                       "spectra.svg", "overshoot-settle-time.svg", "groups.csv", "switches.csv"):
            self.assertIn(target, shown)
        # Each group with a run whose dwells gave a segment has its curves, and
        # each group with a settled switch its points, named in the key.
        summary = read_summary(output)
        group_of = lambda log: log.split("/")[1][-1] if "antenna-" in log else "other"
        with_spectrum = {group_of(r["log"]) for r in summary
                         if r["dwell_segments"] not in ("", "0")}
        settled = {group_of(r["log"]) for r in summary if r["settled_switches"] not in ("", "0")}
        for picture, groups in (("spectra.svg", with_spectrum),
                                ("overshoot-settle-time.svg", settled)):
            root = ElementTree.parse(os.path.join(output, picture)).getroot()
            self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg", picture)
            texts = {"".join(t.itertext()).strip()
                     for t in root.iter("{http://www.w3.org/2000/svg}text")}
            self.assertTrue(groups, picture)
            self.assertEqual(groups - texts, set(), picture)

    def test_a_batch_without_groups_removes_an_older_table_of_groups(self):
        output = os.path.join(self.top, "again")
        shutil.copytree(os.path.join(self.top, "main"), output, symlinks=True)
        self.assertTrue(os.path.exists(os.path.join(output, "groups.csv")))
        batch(["-o", "again", "archive"], self.top, check_status=0)
        self.assertFalse(os.path.exists(os.path.join(output, "groups.csv")))


class SlurmTest(unittest.TestCase):
    """The batch's jobs as one Slurm job array on a private one-node cluster
    (tests/support/slurm_cluster.py): the tables of a local batch, through as
    many tasks as asked; a signal cancels the array and a batch run again
    finishes it; a task that Slurm ends gives error rows; sbatch missing or
    refusing stops the batch before anything runs."""

    @classmethod
    def setUpClass(cls):
        reason = slurm_cluster.missing()
        if reason is not None:
            if os.environ.get("CI", "") not in ("", "false"):
                raise AssertionError(f"{reason}: CI runs the Slurm tests "
                                     "(tools/install-packages test)")
            raise unittest.SkipTest(reason)
        cls.temp = tempfile.TemporaryDirectory(prefix="batch-slurm-")
        cls.top = cls.temp.name
        # Two tasks of three logs each: a quick one, then two that take a
        # while (zeros, unpacked and read), so that a task is still at work
        # when the first runs are marked and the signal or scancel comes.
        for task in "ab":
            generate(os.path.join(cls.top, "slow", f"{task}0.dat"), 1, samples=3000)
            for i in (1, 2):
                zeros_log(os.path.join(cls.top, "slow", f"{task}{i}.dat.gz"), 800)
        cls.cluster = SlurmCluster()
        cls.cluster.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.cluster.__exit__(None, None, None)
        cls.temp.cleanup()

    def slurm_batch(self, arguments, **options):
        return batch(arguments, self.top, env=self.cluster.environment(), **options)

    def assert_same_tables(self, output, local):
        for name in ("summary.csv", "switches.csv", "groups.csv", "AnalysisFailures.All"):
            if os.path.exists(os.path.join(local, name)):
                self.assertEqual(read_bytes(os.path.join(output, name)),
                                 read_bytes(os.path.join(local, name)), name)
        # Every run folder's files, but for the mark of its end, which holds
        # the times of the files.
        runs = {folder: {name: digest for name, (digest, _) in snapshot(os.path.join(
                             output, "runs", folder)).items() if name != "complete"}
                for folder in os.listdir(os.path.join(output, "runs"))}
        expected = {folder: {name: digest for name, (digest, _) in snapshot(os.path.join(
                                 local, "runs", folder)).items() if name != "complete"}
                    for folder in os.listdir(os.path.join(local, "runs"))}
        self.assertEqual(runs, expected)

    def start(self, output, tasks=2):
        """A batch over the slow logs, started; returns it and its Slurm job
        number once it has said it."""
        process = subprocess.Popen([BATCH, "-o", output, "--slurm", "--slurm-tasks", str(tasks),
                                    "slow"], cwd=self.top, env=self.cluster.environment(),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   start_new_session=True)
        line = process.stdout.readline()
        self.assertRegex(line, r"^pointingProbeBatch: Slurm job \d+: 2 tasks for 6 logs\n$")
        return process, line.split()[3].rstrip(":")

    def wait_for_marker(self, process, output, log):
        """Until the run of `log` (a file name of the slow logs) is marked
        complete."""
        folder = os.path.join(output, "runs")
        started = time.monotonic()
        while not any(name.startswith(log + "-") for name in markers(output)):
            self.assertIsNone(process.poll(), "the batch ended before the test went on")
            self.assertLess(time.monotonic() - started, 120, os.listdir(folder)
                            if os.path.isdir(folder) else "no runs")
            time.sleep(0.002)

    def test_an_array_gives_the_tables_of_a_local_batch(self):
        inputs, _ = make_archive(os.path.join(self.top, "same"))
        group = ["--group", "archive/([^/]+)/"]
        local = batch(["-o", "local"] + group + inputs, os.path.join(self.top, "same"))
        self.assertEqual(local.returncode, 1, local.stderr)
        # No name of a log, a folder or the installation reaches a shell.
        output = "slurm " + PLACEHOLDERS + " " + HOSTILE
        command = install(self.top, "installed " + PLACEHOLDERS + " " + HOSTILE)
        result = batch(["-o", output, "--slurm", "--slurm-tasks", "3"] + group + inputs,
                       os.path.join(self.top, "same"), env=self.cluster.environment(),
                       command=command)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr, local.stderr)
        self.assertRegex(result.stdout, r"^pointingProbeBatch: Slurm job \d+: 3 tasks for 10 logs\n")
        self.assertIn(local.stdout.splitlines()[0] + "\n", result.stdout)
        self.assert_same_tables(os.path.join(self.top, "same", output),
                                os.path.join(self.top, "same", "local"))
        # Slurm wrote one output for each task it ran: three.
        outputs = [name for name in os.listdir(os.path.join(self.top, "same", output, "slurm"))
                   if name.endswith(".out") and name.startswith("task-")]
        self.assertEqual(sorted(outputs), ["task-0.out", "task-1.out", "task-2.out"])
        self.assertEqual(self.cluster.jobs(), [])
        for root, folders, files in os.walk(self.top):
            self.assertNotIn("PWNED", folders + files, root)
        # Run again, the array redoes only the run that failed, in one task.
        again = batch(["-o", output, "--slurm"] + group + inputs, os.path.join(self.top, "same"),
                      env=self.cluster.environment(), command=command)
        self.assertEqual(again.returncode, 1, again.stderr)
        self.assertRegex(again.stdout, r"^pointingProbeBatch: Slurm job \d+: 1 task for 1 log\n"
                                       r"pointingProbeBatch: 10 logs, 1 run now; ")
        self.assert_same_tables(os.path.join(self.top, "same", output),
                                os.path.join(self.top, "same", "local"))

    def test_a_signal_cancels_the_array_and_a_batch_run_again_finishes_it(self):
        output = os.path.join(self.top, "cancelled")
        local = batch(["-o", "slow-local", "slow"], self.top)
        process, job = self.start(output)
        self.wait_for_marker(process, output, "b0.dat")
        os.kill(process.pid, signal.SIGTERM)
        _, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 128 + signal.SIGTERM, err)
        # The array is gone from the queue, and its tasks with it.
        self.assertEqual(self.cluster.jobs(), [])
        self.assertEqual(wait_until_gone(lambda: processes_working_under(output)), {})
        rows = read_summary(output)
        not_run = [row["log"] for row in rows if row["status"] == ""]
        self.assertTrue(not_run, "the array ended before it was cancelled")
        self.assertEqual({row["error"] for row in rows if row["status"] == ""},
                         {"not run: the batch was interrupted"})
        self.assertEqual(scratch_left(output), [])
        result = self.slurm_batch(["-o", output, "--slurm", "slow"])
        self.assertEqual(result.returncode, local.returncode, result.stderr)
        # What did not run, or did not end well, runs now.
        redone = sum(row["status"] != "0" for row in rows)
        self.assertIn(f"6 logs, {redone} run now", result.stdout)
        self.assert_same_tables(output, os.path.join(self.top, "slow-local"))

    def test_a_task_that_slurm_cancels_gives_error_rows(self):
        output = os.path.join(self.top, "task-cancelled")
        process, job = self.start(output)
        # The second task has marked its quick log and is on its slow ones.
        self.wait_for_marker(process, output, "b0.dat")
        self.cluster.run("scancel", f"{job}_1")
        out, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, 1, err)
        self.assertIn("CANCELLED", err)
        rows = {row["log"]: row for row in read_summary(output)}
        self.assertEqual(rows["slow/b0.dat"]["status"], "0")
        for log in ("slow/b1.dat.gz", "slow/b2.dat.gz"):
            self.assertEqual(rows[log]["status"], "", log)
            self.assertEqual(rows[log]["error"], "not run: its Slurm task did not finish "
                             "(see the folder slurm); run the batch again")
        for log in ("slow/a0.dat", "slow/a1.dat.gz", "slow/a2.dat.gz"):
            self.assertNotEqual(rows[log]["status"], "", log)
        failed = sum(row["status"] != "0" for row in rows.values())
        self.assertIn(f"6 logs, 6 run now; {failed} ended with an error: ", out)
        self.assertEqual(self.cluster.jobs(), [])

    def test_sbatch_missing_or_refusing_stops_the_batch_before_anything_runs(self):
        generate(os.path.join(self.top, "one", "night.dat"), 1)
        # A PATH with gnuplot but no Slurm.
        tools = os.path.join(self.top, "no-slurm")
        os.makedirs(tools)
        os.symlink(shutil.which("gnuplot"), os.path.join(tools, "gnuplot"))
        environment = dict(self.cluster.environment(), PATH=tools)
        missing = batch(["-o", "missing", "--slurm", "one"], self.top, env=environment)
        self.assertEqual(missing.returncode, 2, missing.stderr)
        self.assertEqual(missing.stderr,
                         "pointingProbeBatch: found neither beside pointingProbeBatch nor on "
                         "PATH: sbatch (--slurm submits the jobs; Debian package slurm-client); "
                         "squeue (--slurm waits for the jobs); scancel (--slurm cancels the jobs "
                         "when stopped); nothing was run\n")
        self.assertFalse(os.path.exists(os.path.join(self.top, "missing")))
        refused = self.slurm_batch(["-o", "refused", "--slurm", "--slurm-option",
                                    "--partition=nosuch", "one"])
        self.assertEqual(refused.returncode, 2, refused.stderr)
        self.assertRegex(refused.stderr, r"^pointingProbeBatch: sbatch refused the job array: "
                                         r"[^\n]*Invalid partition name specified[^\n]*; "
                                         r"nothing was run\n$")
        self.assertEqual(os.listdir(os.path.join(self.top, "refused", "runs")), [])
        self.assertFalse(os.path.exists(os.path.join(self.top, "refused", "summary.csv")))
        self.assertEqual(self.cluster.jobs(), [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + [group + "Test" for group in sys.argv[1:]], verbosity=2)
