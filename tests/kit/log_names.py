#!/usr/bin/env python3
"""Awkward log names through every kit command, each checked against a plain
run of the program: names the program would read as one of its words
(plot.dat, odd.dat, -h.dat ...), and names with a blank, quotes and a line
feed.

The batch and the watch give the program a log as "./" and the log's
cleaned name (a link to the log), in the run folder: their files must be
byte for byte those of the program run on a copy of the log under that name,
given that way. The figures command draws a run that the program made on
the log under its own name, given as "./" and the name: it must find the
run, and its switches.csv must be the batch's for the same log.

The commands are $PROBE_BATCH, $PROBE_WATCH and $PROBE_FIGURES
(pointingRecoveryProbe beside them); the repository is $PROBE_SOURCE_DIR.
"""
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BATCH = os.environ["PROBE_BATCH"]
WATCH = os.environ["PROBE_WATCH"]
FIGURES = os.environ["PROBE_FIGURES"]
PROGRAM = os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe")
SOURCE = os.environ["PROBE_SOURCE_DIR"]
GENERATOR = os.path.join(SOURCE, "examples", "make_position_log.py")

NAMES = ["plot.dat", "odd.dat", "even.dat", "ALL.log", "noplot.log", "both", "-h.dat",
         "40.dat", "obx.dat", "a b.dat", "q'uote\"d.dat", "new\nline.dat",
         "a name far longer than the sixty characters that the program keeps of one.dat"]
# What the program writes in its working folder besides the report.
RUN_FILES = ["pointingProbePlot.dat", "pointingProbe.gnuplot", "switch.failures",
             "AnalysisFailures.All"]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(command, folder, check=True):
    result = subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=300)
    if check and result.returncode != 0:
        raise AssertionError(f"{command} ended with {result.returncode}: {result.stderr!r}")
    return result


def link_in(folder):
    """The one link in a run folder: the log under the name the program got."""
    links = [n for n in os.listdir(folder) if os.path.islink(os.path.join(folder, n))]
    assert len(links) == 1, links
    return links[0]


def plain_run(folder, log, name):
    """The program run on a copy of `log` named `name`, given as "./name": its
    files and console."""
    os.makedirs(folder)
    shutil.copy(log, os.path.join(folder, name))
    console = run([PROGRAM, "./" + name], folder).stdout
    report = name[:name.rindex(".")] + ".pchk"
    files = {n: read(os.path.join(folder, n)) for n in RUN_FILES + [report]}
    return files, console


class LogNames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.top = tempfile.mkdtemp(prefix="log_names_")
        cls.log = os.path.join(cls.top, "generated.dat")
        subprocess.run([sys.executable, GENERATOR, "--samples", "2500", "--seed", "11",
                        "--output", cls.log], check=True)
        # One batch over all the names: each a log of its own.
        cls.logs = os.path.join(cls.top, "logs")
        os.makedirs(cls.logs)
        for i, name in enumerate(NAMES):
            os.makedirs(os.path.join(cls.logs, str(i)))
            shutil.copy(cls.log, os.path.join(cls.logs, str(i), name))
        cls.batch = os.path.join(cls.top, "batch")
        run([BATCH, "-o", cls.batch] + [os.path.join(cls.logs, str(i), n)
                                         for i, n in enumerate(NAMES)], cls.top)
        with open(os.path.join(cls.batch, "summary.csv"), newline="", encoding="utf-8") as f:
            cls.rows = list(csv.DictReader(f))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.top)

    def test_batch(self):
        self.assertEqual(len(self.rows), len(NAMES))
        for i, (name, row) in enumerate(zip(NAMES, self.rows)):
            with self.subTest(name=name):
                self.assertEqual(row["log"], os.path.join(self.logs, str(i), name))
                self.assertEqual(row["status"], "0", row["error"])
                folder = os.path.join(self.batch, "runs", row["run_folder"])
                given = link_in(folder)
                files, console = plain_run(os.path.join(self.top, f"plain-batch-{i}"), self.log,
                                           given)
                for file, content in files.items():
                    self.assertEqual(read(os.path.join(folder, file)), content, file)
                self.assertEqual(read(os.path.join(folder, "console.txt")), console)

    def test_watch(self):
        for i, name in enumerate(NAMES):
            with self.subTest(name=name):
                folder = os.path.join(self.top, f"watch-{i}")
                os.makedirs(folder)
                log = os.path.join(folder, name)
                shutil.copy(self.log, log)
                result = run([WATCH, "-o", "run", "--idle", "0.5", "--interval", "0.1", log],
                             folder)
                run_folder = os.path.join(folder, "run")
                given = link_in(run_folder)
                self.assertEqual(os.readlink(os.path.join(run_folder, given)), log)
                files, _ = plain_run(os.path.join(self.top, f"plain-watch-{i}"), self.log, given)
                for file, content in files.items():
                    self.assertEqual(read(os.path.join(run_folder, file)), content, file)
                self.assertIn(b"switch 1 ", result.stdout)

    def test_figures(self):
        for i, (name, row) in enumerate(zip(NAMES, self.rows)):
            if len(name) > 58:
                continue  # the program keeps 60 characters of "./" and the name
            with self.subTest(name=name):
                folder = os.path.join(self.top, f"figures-{i}")
                os.makedirs(folder)
                shutil.copy(self.log, os.path.join(folder, name))
                run([PROGRAM, "./" + name], folder)
                result = run([FIGURES], folder)
                self.assertIn(b"switches drawn", result.stdout)
                self.assertEqual(
                    read(os.path.join(folder, "figures", "switches.csv")),
                    read(os.path.join(self.batch, "runs", row["run_folder"], "switches.csv")))


if __name__ == "__main__":
    unittest.main()
