#!/usr/bin/env python3
"""Whole runs of pointingProbeFigures with the real gnuplot.

Each case makes a run with the real pointingRecoveryProbe in a fresh folder,
from the example log or a small fixture log, and then the figures from it:
every measured switch has a well-formed SVG with the three curves, drawn
from the samples of its own window (the curves are those gnuplot draws from
the run's own script block), and the page lists every switch, failures
marked, names shown as text. Refusals leave no figures/ half made.

  figures_runs.py --probe PROGRAM --figures PROGRAM --source REPO [unittest arguments]
"""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures_support as support  # noqa: E402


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
                for number in run.switches:
                    support.check_switch_svg(self, folder, number, log_name, in_range)
                support.check_svg_well_formed(self, os.path.join(folder, "figures", "summary.svg"))
                support.check_page(self, folder, run, log_name)
                self.assertEqual(support.leftovers(folder), [])
                self.assertFalse(os.path.exists(os.path.join(folder, "marker")))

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
                                 ["index.html"])
                page = support.Page(os.path.join(folder, "figures", "index.html"))
                self.assertIn("No switch was measured", page.text)
                self.assertEqual(page.switch_rows, [])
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
            self.assertIn("typed name.txt", support.Page(
                os.path.join(folder, "figures", "index.html")).text)

    def test_an_older_figures_folder_is_replaced_whole(self):
        with support.run_folder() as folder:
            support.analyse(folder, "five", "position.dat", [])
            self.assertEqual(support.figures(folder).returncode, 0)
            support.analyse(folder, "five", "position.dat", ["odd"])
            self.assertEqual(support.figures(folder).returncode, 0)
            self.assertEqual(sorted(os.listdir(os.path.join(folder, "figures"))),
                             ["index.html", "summary.svg", "switch-0001.svg", "switch-0003.svg",
                              "switch-0005.svg"])
            self.assertEqual(support.leftovers(folder), [])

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
    """Folders without a finished run, files of different runs, bad usage:
    a clear message, exit status 2, and figures/ as it was."""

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
        ("unknown argument", unchanged, ["position.dat"], "unknown argument"),
        ("option without its value", unchanged, ["--report"], "needs the report's file name"),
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


if __name__ == "__main__":
    support.main()
