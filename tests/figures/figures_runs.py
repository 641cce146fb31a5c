#!/usr/bin/env python3
"""Whole runs of pointingProbeFigures with the real gnuplot.

Each case makes a run with the real pointingRecoveryProbe in a fresh folder,
from the example log or a small fixture log, and then the figures from it:
every measured switch has a well-formed SVG with the three curves, drawn
from the samples of its own window (the curves are those gnuplot draws from
the run's own script block), and the page lists every switch, failures
marked, names shown as text. Refusals leave no figures/ half made. A
signal ends the command and its gnuplots wherever it is, figures/ as it was.

  figures_runs.py --probe PROGRAM --figures PROGRAM --source REPO [unittest arguments]
"""
import csv
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import figures_support as support  # noqa: E402
import response_reference  # noqa: E402
import settling_reference  # noqa: E402


class Figures(unittest.TestCase):
    """Runs that the figures are made of."""

    @classmethod
    def setUpClass(cls):
        support.require_tool("gnuplot")

    CASES = [
        # name, log (fixture scenario or the example), log's file name, analysis
        # arguments, whether the curves are within the pictures' +-3 arcsec
        ("example", "example", "position.dat", [], True),
        ("cut-short last switch", "cut", "position.dat", [], True),
        ("odd switches only", "five", "run.1.dat", ["odd"], True),
        ("compact antenna, dated stamps", "dated", "position.dat", ["obx"], True),
        ("errors of hundreds of arcsec", "wild", "position.dat", [], False),
        ("hostile name", "three", support.HOSTILE_NAME, [], True),
    ]

    def test_every_switch_has_its_picture_and_row(self):
        for case, scenario, log_name, arguments, in_range in self.CASES:
            with self.subTest(case), support.run_folder() as folder:
                support.analyse(folder, scenario, log_name, arguments)
                result = support.figures(folder)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("figures/index.html", result.stdout)
                run = support.RunFiles(folder)
                self.assertTrue(run.switches, "the run measured no switch")
                # How each switch settled, worked out again from the run's files.
                expected = response_reference.switch_rows(folder, support.report_name(log_name))
                with open(os.path.join(folder, "figures", "switches.csv"), newline="") as f:
                    table = list(csv.reader(f))
                self.assertEqual(table[1:], expected)
                response_reference.check_spectrum_files(self, os.path.join(folder, "figures"),
                                                        folder, support.report_name(log_name))
                for number, row in zip(run.switches, table[1:]):
                    tree = support.check_switch_svg(self, folder, number, log_name, in_range)
                    # Its entry into the band and its settle time are marked, and
                    # named after the title.
                    title = [t for t in support.texts(tree) if "switch #" in t][0]
                    times = ", ".join(f"{what} after {value} s" for what, value in
                                      (("within the band", row[16]), ("settled", row[17]))
                                      if value)
                    self.assertEqual(title.endswith(" --- " + times), bool(times), title)
                    for value, colour in ((row[16], "rgb(230, 159,   0)"),
                                          (row[17], "rgb(140,  45,   4)")):
                        drawn = [p for p in tree.iter(support.SVG + "path")
                                 if p.get("stroke") == colour]
                        self.assertEqual(len(drawn), 1 if value else 0, (number, colour))
                support.check_svg_well_formed(self, os.path.join(folder, "figures", "summary.svg"))
                support.check_page(self, folder, run, log_name)
                self.assertEqual(support.leftovers(folder), [])
                self.assertFalse(os.path.exists(os.path.join(folder, "marker")))

    def test_a_title_names_every_page_and_picture_as_it_is(self):
        # A title of characters that HTML and gnuplot take for their own.
        title = "nightly/2026-03-01/it's <b>&amp; \"x\" `touch marker` @x.dat (2026-03-01)"
        with support.run_folder() as folder:
            support.analyse(folder, "example", "position.dat", [])
            result = support.figures(folder, ["--title", title])
            self.assertEqual(result.returncode, 0, result.stderr)
            figures = os.path.join(folder, "figures")
            page = support.HtmlPage.read(os.path.join(figures, "index.html"))
            self.assertIn(title, page.h1)
            self.assertIn(title, page.title)
            self.assertNotIn("b", page.tags)
            self.assertNotIn("position.dat", page.h1)
            pictures = sorted(n for n in os.listdir(figures) if n.endswith(".svg"))
            self.assertIn("spectrum.svg", pictures)
            for picture in pictures:
                texts = support.texts(ElementTree.parse(os.path.join(figures, picture)))
                self.assertTrue([t for t in texts if t.startswith(title + " --- ")], picture)
            self.assertFalse(os.path.exists(os.path.join(folder, "marker")))

    def test_axes_read_as_clock_times_and_end_with_their_data(self):
        with support.run_folder() as folder:
            support.analyse(folder, "example", "position.dat", [])
            self.assertEqual(support.figures(folder).returncode, 0)
            figures = os.path.join(folder, "figures")
            # A switch's time axis is the log's time of day, as a clock shows it.
            number = support.RunFiles(folder).switches[0]
            texts = support.texts(ElementTree.parse(
                os.path.join(figures, "switch-%04d.svg" % number)))
            clock = [t for t in texts if re.fullmatch(r"\d\d:\d\d:\d\d", t.strip())]
            self.assertGreater(len(clock), 2, texts)
            self.assertIn("UT (hh:mm:ss)", texts)
            # The spectrum's frequency axis ends with its last frequency.
            curve_end, frame_end = support.axis_end(os.path.join(figures, "spectrum.svg"))
            self.assertAlmostEqual(curve_end, frame_end, delta=1.0)

    def test_another_band_gives_other_settle_times(self):
        with support.run_folder() as folder:
            support.analyse(folder, "example", "position.dat", [])
            result = support.figures(folder, ["--band", "1.5"])
            self.assertEqual(result.returncode, 0, result.stderr)
            expected = response_reference.switch_rows(folder, "position.pchk", band=1.5)
            with open(os.path.join(folder, "figures", "switches.csv"), newline="") as f:
                table = list(csv.reader(f))
            self.assertEqual(table[1:], expected)
            self.assertNotEqual(expected, response_reference.switch_rows(folder, "position.pchk"))

    def test_pictures_show_what_the_script_blocks_show(self):
        # gnuplot draws the run's own block over the whole plot data; the
        # curves of the switch's picture, drawn from its window's samples
        # only, must be the same paths.
        for case, scenario, arguments in [("example", "example", []),
                                          ("cut-short last switch", "cut", []),
                                          ("odd switches only", "five", ["odd"])]:
            with self.subTest(case), support.run_folder() as folder:
                support.analyse(folder, scenario, "position.dat", arguments)
                self.assertEqual(support.figures(folder).returncode, 0)
                run = support.RunFiles(folder)
                for number in sorted({run.switches[0], run.switches[len(run.switches) // 2],
                                      run.switches[-1]}):
                    reference = support.draw_script_block(folder, number)
                    ours = os.path.join(folder, "figures", "switch-%04d.svg" % number)
                    self.assertEqual(support.curve_paths(ours), support.curve_paths(reference),
                                     "switch %d: the curves differ from the script block's" % number)

    def test_a_run_without_switches_gives_a_page_that_says_so(self):
        for case, failure_log in [("failure log names the log", True),
                                  ("no failure log: the report is named", False)]:
            with self.subTest(case), support.run_folder() as folder:
                support.analyse(folder, "still", support.HOSTILE_NAME, [])
                arguments = []
                if not failure_log:
                    os.remove(os.path.join(folder, "AnalysisFailures.All"))
                    arguments = ["--report", support.report_name(support.HOSTILE_NAME)]
                result = support.figures(folder, arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(sorted(os.listdir(os.path.join(folder, "figures"))),
                                 ["index.html", "spectrum-bands.csv", "spectrum.csv",
                                  "switches.csv"])
                with open(os.path.join(folder, "figures", "switches.csv")) as f:
                    self.assertEqual(len(f.readlines()), 1, "a table of no switch")
                response_reference.check_spectrum_files(
                    self, os.path.join(folder, "figures"), folder,
                    support.report_name(support.HOSTILE_NAME))
                page = support.HtmlPage.read(os.path.join(folder, "figures", "index.html"))
                self.assertIn("No switch was measured", page.text)
                self.assertEqual(support.switch_rows(page), [])
                self.assertIn(support.shown(support.HOSTILE_NAME), page.title)

    def test_the_report_is_found_where_the_log_is_or_where_it_is_named(self):
        with support.run_folder() as folder:
            os.mkdir(os.path.join(folder, "logs.v2"))
            support.analyse(folder, "three", "logs.v2/pos", [])
            self.assertTrue(os.path.exists(os.path.join(folder, "logs.pchk")))
            self.assertEqual(support.figures(folder).returncode, 0)
        with support.run_folder() as folder:
            support.analyse(folder, "three", "pos.dat", [])
            os.rename(os.path.join(folder, "pos.pchk"), os.path.join(folder, "typed name.txt"))
            result = support.figures(folder, ["--report=typed name.txt"])
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("typed name.txt", support.HtmlPage.read(
                os.path.join(folder, "figures", "index.html")).text)

    def test_an_older_figures_folder_is_replaced_whole(self):
        with support.run_folder() as folder:
            support.analyse(folder, "five", "position.dat", [])
            self.assertEqual(support.figures(folder).returncode, 0)
            support.analyse(folder, "five", "position.dat", ["odd"])
            self.assertEqual(support.figures(folder).returncode, 0)
            self.assertEqual(sorted(os.listdir(os.path.join(folder, "figures"))),
                             ["index.html", "settle-times.svg", "spectrum-bands.csv", "spectrum.csv",
                              "step-responses.svg", "summary.svg", "switch-0001.svg",
                              "switch-0003.svg", "switch-0005.svg", "switches.csv"])
            self.assertEqual(support.leftovers(folder), [])

    def test_figures_take_the_umask_like_any_folder(self):
        for umask, folder_mode, file_mode in [(0o022, 0o755, 0o644), (0o077, 0o700, 0o600),
                                              (0o002, 0o775, 0o664)]:
            with self.subTest(umask=oct(umask)), support.run_folder() as folder:
                support.analyse(folder, "five", "position.dat", [])
                result = support.figures(folder, umask=umask)
                self.assertEqual(result.returncode, 0, result.stderr)
                figures = os.path.join(folder, "figures")
                self.assertEqual(oct(stat.S_IMODE(os.stat(figures).st_mode)), oct(folder_mode))
                for name in os.listdir(figures):
                    mode = stat.S_IMODE(os.stat(os.path.join(figures, name)).st_mode)
                    self.assertEqual(oct(mode), oct(file_mode), name)

    def test_the_figures_are_the_same_whatever_the_number_of_gnuplots(self):
        with support.run_folder() as folder:
            support.analyse(folder, "example", "position.dat", [])
            made = []
            for arguments in (["--gnuplots", "1"], ["--gnuplots=3"]):
                result = support.figures(folder, arguments)
                self.assertEqual(result.returncode, 0, result.stderr)
                made.append(support.snapshot(os.path.join(folder, "figures")))
            self.assertEqual(sorted(made[0]), sorted(made[1]))
            differing = [name for name in made[0] if made[0][name] != made[1][name]]
            self.assertEqual(differing, [])

    def test_usage(self):
        with support.run_folder() as folder:
            result = support.figures(folder, ["-h"])
            self.assertEqual(result.returncode, 0)
            self.assertTrue(result.stdout.startswith("Usage: pointingProbeFigures"), result.stdout)
            self.assertEqual(os.listdir(folder), [])


def cut_lines(name, keep):
    """The run's file `name` keeps only its first `keep` lines."""
    def change(folder):
        path = os.path.join(folder, name)
        with open(path) as f:
            lines = f.readlines()
        with open(path, "w") as f:
            f.writelines(lines[:keep])
    return change


def from_other_run(name, scenario, arguments=()):
    """The run's file `name` is replaced by that of another run."""
    def change(folder):
        with support.run_folder() as other:
            support.analyse(other, scenario, "position.dat", list(arguments))
            shutil.copy(os.path.join(other, name), os.path.join(folder, name))
    return change


def remove(*names):
    def change(folder):
        for name in names:
            os.remove(os.path.join(folder, name))
    return change


def unchanged(folder):
    pass


class Refusals(unittest.TestCase):
    """Folders without a finished run, files of different runs: a clear
    message, exit status 2, and figures/ as it was. What the command line
    itself refuses is in tests/kit/command_lines.py."""

    @classmethod
    def setUpClass(cls):
        support.require_tool("gnuplot")

    CASES = [
        # case, change to a finished run of "five" switches, arguments, words of the message
        ("empty folder", "empty", [], "no finished analysis run in this folder"),
        ("script cut short", cut_lines("pointingProbe.gnuplot", 40), [],
         "ends without its \"exit\" line"),
        ("report without summary", cut_lines("position.pchk", 30), [],
         "ends before its summary"),
        ("report missing", remove("position.pchk"), [], "position.pchk is missing"),
        ("plot data missing", remove("pointingProbePlot.dat"), [],
         "pointingProbePlot.dat is missing"),
        ("plot data of another run", from_other_run("pointingProbePlot.dat", "three"),
         [], "pointingProbePlot.dat is not of this run"),
        ("plot data of the same log, odd switches only",
         from_other_run("pointingProbePlot.dat", "five", ["even"]), [],
         "pointingProbePlot.dat is not of this run"),
        ("switch table of another run", from_other_run("switch.failures", "three"), [],
         "are not of the same run"),
        ("report of another run", from_other_run("position.pchk", "three"), [],
         "are not of the same run"),
        ("report named of another log", unchanged, ["--report", "other.pchk"],
         "are not of the same run"),
        ("report that is a folder", unchanged, ["--report", "."], "is a folder"),
        ("a file where figures/ goes", "figures is a file", [], "exists and is not a folder"),
        ("no gnuplot", "no gnuplot", [], "cannot start gnuplot"),
    ]

    def test_refused_with_exit_status_2_and_nothing_written(self):
        for case, change, arguments, words in self.CASES:
            with self.subTest(case), support.run_folder() as folder:
                environment = None
                if change != "empty":
                    support.analyse(folder, "five", "position.dat", [])
                    shutil.copy(os.path.join(folder, "position.pchk"),
                                os.path.join(folder, "other.pchk"))
                    with open(os.path.join(folder, "other.pchk"), "r+") as f:
                        text = f.read().replace("Input file:  position.dat", "Input file:  other.dat")
                        f.seek(0)
                        f.write(text)
                if change == "figures is a file":
                    with open(os.path.join(folder, "figures"), "w") as f:
                        f.write("not a folder\n")
                else:
                    os.mkdir(os.path.join(folder, "figures"))
                    with open(os.path.join(folder, "figures", "older.html"), "w") as f:
                        f.write("the older figures\n")
                    if change == "no gnuplot":
                        environment = {"PATH": "/nonexistent"}
                    elif callable(change):
                        change(folder)
                before = support.snapshot(folder)

                result = support.figures(folder, arguments, environment)

                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith("pointingProbeFigures: "), result.stderr)
                self.assertIn(words, result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(support.snapshot(folder), before)


HANG = 120  # seconds: a command that has not reached a point or ended by then hangs


def drawing(folder, command, gnuplots):
    """Pictures are being drawn into the scratch folder."""
    for scratch in support.leftovers(folder):
        try:
            if any(name.startswith("switch-") for name in os.listdir(os.path.join(folder, scratch))):
                return True
        except OSError:
            pass
    return False


def holds_pipes(command, gnuplots):
    """The command still holds the pipes its gnuplots read their commands from."""
    pipes = {support.descriptors(pid).get(0) for pid in gnuplots}
    return bool(pipes & set(support.descriptors(command).values()))


def waiting_for_room(folder, command, gnuplots):
    """Its gnuplots stopped, the command waits for room in their full pipes:
    asleep while it still holds them."""
    return support.state(command) == "S" and holds_pipes(command, gnuplots)


def waiting_for_the_end(folder, command, gnuplots):
    """Its gnuplots stopped, the command has closed their pipes, all
    commands given, and waits for them to end."""
    return not holds_pipes(command, gnuplots)


class Processes(unittest.TestCase):
    """The gnuplots the command starts, and how it ends with them: SIGINT,
    SIGTERM or SIGHUP end it wherever it is (drawing, waiting for room in a
    gnuplot's pipe, waiting for the gnuplots to end) with 128 plus the
    signal, its gnuplots stopped, figures/ byte for byte as it was and no
    scratch folder left; so does a read the system refuses, with its own
    report."""

    @classmethod
    def setUpClass(cls):
        support.require_tool("gnuplot")
        cls.runs = tempfile.mkdtemp(prefix="figures-processes-")
        # About 800 switches: two gnuplots draw them for a second or more,
        # and their commands are many times what the pipes hold.
        cls.long_run = os.path.join(cls.runs, "long")
        # The example's 40 switches: their commands fit in the two pipes
        # (of 1 MB each).
        cls.short_run = os.path.join(cls.runs, "short")
        for run in (cls.long_run, cls.short_run):
            os.mkdir(run)
        support.analyse_generated(cls.long_run, 200000)
        support.analyse(cls.short_run, "example", "position.dat", [])
        for run in (cls.long_run, cls.short_run):
            result = support.figures(run, ["--gnuplots", "2"])
            assert result.returncode == 0, result.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.runs)

    def wait(self, command, condition, what):
        """Waits until `condition()` holds; False when the command ended first."""
        deadline = time.monotonic() + HANG
        while command.poll() is None:
            if condition():
                return True
            if time.monotonic() > deadline:
                self.fail(f"the command never came to {what}")
            time.sleep(0.001)
        return False

    def interrupt(self, folder, arguments, number, freeze, point):
        """Starts the command in `folder`, waits until it draws with its
        gnuplots, stops them if `freeze`, waits until `point` holds and sends
        the signal `number`. The command's end and the gnuplots it had; None
        when it ended before."""
        command = support.start_figures(folder, arguments)
        gnuplots = {}
        try:
            def started():
                nonlocal gnuplots
                gnuplots = support.gnuplots_of(command.pid)
                return len(gnuplots) == 2
            if not self.wait(command, started, "start its gnuplots"):
                return None, gnuplots
            if freeze:
                for pid in gnuplots:
                    os.kill(pid, signal.SIGSTOP)
            if not self.wait(command, lambda: point(folder, command.pid, gnuplots), point.__name__):
                return None, gnuplots
            command.send_signal(number)
            try:
                stdout, stderr = command.communicate(timeout=HANG)
            except subprocess.TimeoutExpired:
                self.fail("the command did not end on the signal")
            return subprocess.CompletedProcess(command.args, command.returncode, stdout,
                                               stderr), gnuplots
        finally:
            # gnuplots left running hold the command's standard error open.
            for pid in support.still_running(gnuplots):
                os.kill(pid, signal.SIGKILL)
            if command.poll() is None:
                command.kill()
            command.communicate()

    CASES = [
        # case, run, signal, whether the gnuplots are stopped first, where the
        # command is when the signal comes
        ("SIGTERM while drawing", "long", signal.SIGTERM, False, drawing),
        ("SIGINT while drawing", "long", signal.SIGINT, False, drawing),
        ("SIGHUP while drawing", "long", signal.SIGHUP, False, drawing),
        ("SIGTERM waiting for room in a pipe", "long", signal.SIGTERM, True, waiting_for_room),
        ("SIGINT waiting for room in a pipe", "long", signal.SIGINT, True, waiting_for_room),
        ("SIGTERM waiting for the gnuplots to end", "short", signal.SIGTERM, True,
         waiting_for_the_end),
        ("SIGINT waiting for the gnuplots to end", "short", signal.SIGINT, True,
         waiting_for_the_end),
    ]

    def test_a_signal_ends_the_command_and_its_gnuplots_at_once(self):
        for case, run, number, freeze, point in self.CASES:
            with self.subTest(case), support.run_folder() as folder:
                shutil.copytree(self.long_run if run == "long" else self.short_run, folder,
                                dirs_exist_ok=True)
                before = support.snapshot(folder)
                # A short run's gnuplots may draw all before they are
                # stopped: that try does not count.
                for _ in range(3):
                    result, gnuplots = self.interrupt(folder, ["--gnuplots", "2"], number,
                                                      freeze, point)
                    if result is not None:
                        break
                else:
                    self.fail("the command ended each time before the signal")

                self.assertEqual(result.returncode, 128 + number, result.stderr)
                self.assertEqual(result.stderr, "pointingProbeFigures: interrupted; "
                                 "figures/ is left as it was\n")
                self.assertEqual(result.stdout, "")
                self.assertEqual(support.still_running(gnuplots), [], "gnuplots left running")
                self.assertEqual(support.leftovers(folder), [])
                after = support.snapshot(folder)
                self.assertEqual(sorted(after), sorted(before))
                self.assertEqual([name for name in before if after[name] != before[name]], [],
                                 "files changed")

    def test_a_long_run_draws_its_step_responses_in_several_plots_and_keeps_no_data(self):
        # 800 switches: each parity's curves take more than one plot.
        figures = os.path.join(self.long_run, "figures")
        self.assertEqual(sorted(name for name in os.listdir(figures)
                                if not name.endswith((".svg", ".csv", ".html"))), [])
        with open(os.path.join(figures, "step-responses.svg")) as f:
            picture = f.read()
        # One frame and one key over every plot.
        self.assertEqual(picture.count(">odd switches<"), 1)
        self.assertEqual(picture.count(">even switches<"), 1)
        self.assertEqual(picture.count(">Time after the switch (s)<"), 1)

    def test_as_many_gnuplots_as_asked(self):
        for arguments, count in [(["--gnuplots", "1"], 1), (["--gnuplots=3"], 3),
                                 ([], min(os.cpu_count(), 256))]:
            with self.subTest(arguments=arguments), support.run_folder() as folder:
                shutil.copytree(self.long_run, folder, dirs_exist_ok=True)
                command = support.start_figures(folder, arguments)
                try:
                    # Every gnuplot is started before the first picture is given.
                    self.assertTrue(self.wait(command, lambda: drawing(folder, command.pid, {}),
                                              "drawing"))
                    self.assertEqual(len(support.gnuplots_of(command.pid)), count)
                    command.send_signal(signal.SIGTERM)
                    command.communicate(timeout=HANG)
                    self.assertEqual(command.returncode, 128 + signal.SIGTERM)
                finally:
                    if command.poll() is None:
                        command.kill()
                    command.communicate()

    def test_a_refused_read_leaves_no_scratch_folder(self):
        # The plot data is opened once the gnuplots run: the system refuses
        # to read a folder, an error that unwinds the drawing, which stops
        # the gnuplots and then removes the scratch folder (the sanitizer
        # build sees them read freed memory, should what they read end its
        # life before them).
        with support.run_folder() as folder:
            support.analyse(folder, "five", "position.dat", [])
            self.assertEqual(support.figures(folder).returncode, 0)
            os.remove(os.path.join(folder, "pointingProbePlot.dat"))
            os.mkdir(os.path.join(folder, "pointingProbePlot.dat"))
            before = support.snapshot(folder)

            result = support.figures(folder)

            self.assertEqual(result.returncode, 2, result.stderr)
            self.assertEqual(result.stderr,
                             "pointingProbeFigures: pointingProbePlot.dat: Is a directory\n")
            self.assertEqual(support.snapshot(folder), before)


if __name__ == "__main__":
    support.main()
