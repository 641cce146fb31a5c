#!/usr/bin/env python3
"""The kit commands' command lines, run as the real commands: --help and
--version as GNU has them, each installed manual page naming exactly the
options that --help names, with their limits and defaults, and every refusal
of a command line in one table per command: exit status 2, one line on
standard error, nothing written. The installed pages render without a
warning.

The commands are $PROBE_FIGURES, $PROBE_BATCH and $PROBE_WATCH
(pointingRecoveryProbe beside them); the repository is $PROBE_SOURCE_DIR,
the build folder $PROBE_BUILD_DIR and cmake $PROBE_CMAKE, which installs the
pages as a user would.
"""
import gzip
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

FIGURES = os.environ["PROBE_FIGURES"]
BATCH = os.environ["PROBE_BATCH"]
WATCH = os.environ["PROBE_WATCH"]
PROGRAM = os.path.join(os.path.dirname(BATCH), "pointingRecoveryProbe")
SOURCE = os.environ["PROBE_SOURCE_DIR"]
BUILD = os.environ["PROBE_BUILD_DIR"]
CMAKE = os.environ["PROBE_CMAKE"]
EXAMPLE = os.path.join(SOURCE, "examples", "position.dat")


def run(command, arguments, folder):
    return subprocess.run([command] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, errors="replace", timeout=120)


def snapshot(folder):
    """Every file and folder under `folder`, with a digest of each file."""
    found = {}
    for root, folders, files in os.walk(folder):
        for name in folders:
            found[os.path.relpath(os.path.join(root, name), folder)] = "folder"
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                found[os.path.relpath(os.path.join(root, name), folder)] = \
                    hashlib.sha256(f.read()).hexdigest()
    return found


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read()).group(1)


PAGES = None


def installed_pages():
    """The folder of the manual pages as cmake --install installs them, once."""
    global PAGES
    if PAGES is None:
        PAGES = tempfile.TemporaryDirectory(prefix="installed-pages-")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", PAGES.name, "--component",
                        "manual"], check=True, capture_output=True, timeout=120)
    return os.path.join(PAGES.name, "share", "man", "man1")


def installed_page(name):
    with gzip.open(os.path.join(installed_pages(), name + ".1.gz"), "rt", encoding="utf-8") as f:
        return f.read()


def plain(roff):
    """A line of roff as it reads: no font changes, minus signs as "-", and
    of a macro line (".BR name (1)") its words."""
    text = re.sub(r"\\f[BIRP]", "", roff.replace("\\-", "-").replace("\\&", ""))
    if text.startswith("."):
        text = re.sub(r"^\.[A-Z]+ ?", "", text).replace('"', "")
    return text


def manual_entries(page):
    """The entries of a manual page's OPTIONS section: for each, the option
    names of its tag (the line after .TP) and its text as it reads."""
    lines = page.splitlines()
    start = lines.index(".SH OPTIONS")
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith(".SH "))
    entries = []
    for i in range(start, end - 1):
        if lines[i] == ".TP":
            names = set(re.findall(r"(?<![\w-])(--?[A-Za-z][\w-]*)", plain(lines[i + 1])))
            entries.append((names, []))
        elif entries and i > start and lines[i - 1] != ".TP":
            entries[-1][1].append(plain(lines[i]))
    return [(names, " ".join(" ".join(text).split())) for names, text in entries]


def help_entries(text):
    """The options of --help: for each, its names and its help text."""
    entries = []
    for line in text.splitlines():
        match = re.match(r"  (?:(-\w), |    )(--[\w-]+)(?:, (--[\w-]+))?(?: [A-Z]+)?", line)
        if match:
            entries.append(({name for name in match.groups() if name}, line[match.end():]))
        elif entries and line.startswith(" " * 26):  # the help's column
            entries[-1] = (entries[-1][0], entries[-1][1] + " " + line.strip())
    return [(names, " ".join(text.split())) for names, text in entries]


class CommandTest:
    """What every kit command shares; each command gives its table."""
    COMMAND = None
    REFUSALS = []  # (arguments, part of the message)

    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="command-line-")
        self.folder = self.temp.name
        self.prepare(self.folder)

    def tearDown(self):
        self.temp.cleanup()

    def name(self):
        return os.path.basename(self.COMMAND)

    def test_help_goes_to_standard_output(self):
        for spelling in ("--help", "-h"):
            result = run(self.COMMAND, [spelling], self.folder)
            self.assertEqual((result.returncode, result.stderr), (0, ""), spelling)
            self.assertTrue(result.stdout.startswith(f"Usage: {self.name()} "), result.stdout)

    def test_version_is_the_projects(self):
        result = run(self.COMMAND, ["--version"], self.folder)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout.splitlines()[0], f"{self.name()} {project_version()}")
        # The installed manual page's heading gives the same version.
        heading = next(line for line in installed_page(self.name()).splitlines()
                       if line.startswith(".TH "))
        self.assertIn(f'"pointingRecoveryProbe {project_version()}"', heading)

    def test_the_installed_page_names_every_option_of_help_with_its_limits_and_default(self):
        shown = help_entries(run(self.COMMAND, ["--help"], self.folder).stdout)
        documented = manual_entries(installed_page(self.name()))
        self.assertTrue({"-h", "--help", "--version"} <= set().union(*(n for n, _ in shown)))
        self.assertEqual(sorted(sorted(names) for names, _ in documented),
                         sorted(sorted(names) for names, _ in shown))
        pages = {frozenset(names): text for names, text in documented}
        defaults = 0
        for names, text in shown:
            if names & {"--help", "--version"}:
                continue
            # The help's whole text, its limits and its default included, is
            # the entry's first sentence.
            self.assertIn(text.lower(), pages[frozenset(names)].lower(), sorted(names))
            defaults += "(default: " in text or "; default: " in text
        self.assertGreater(defaults, 0)

    def test_refusals_are_one_line_with_status_2_and_write_nothing(self):
        before = snapshot(self.folder)
        for arguments, message in self.REFUSALS:
            with self.subTest(arguments=arguments):
                result = run(self.COMMAND, arguments, self.folder)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertTrue(result.stderr.startswith(self.name() + ": "), result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(snapshot(self.folder), before)


class InstalledPagesTest(unittest.TestCase):
    """Every installed manual page, the program's too, as man shows it."""

    def test_pages_render_without_warnings(self):
        names = sorted(os.listdir(installed_pages()))
        self.assertEqual(names, sorted(f"{name}.1.gz" for name in (
            "pointingRecoveryProbe", "pointingProbeFigures", "pointingProbeBatch",
            "pointingProbeWatch")))
        for name in names:
            with self.subTest(page=name):
                result = subprocess.run(
                    ["man", "--warnings", "-E", "UTF-8", "-l", os.path.join(installed_pages(), name)],
                    env=dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8"),
                    stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertIn("DESCRIPTION", result.stdout)


class FiguresTest(CommandTest, unittest.TestCase):
    """pointingProbeFigures, in the folder of a finished run with older figures."""
    COMMAND = FIGURES
    REFUSALS = [
        (["position.dat"], "unknown argument \"position.dat\""),
        (["--", "x"], "unknown argument \"x\""),
        (["--bogus"], "unknown option \"--bogus\""),
        (["-x"], "unknown option \"-x\""),
        (["--help=yes"], "--help takes no value"),
        (["--report"], "--report needs a value (FILE)"),
        (["--report="], "--report needs a value (FILE)"),
        (["--gnuplots", "0"], "--gnuplots needs a whole number from 1 to 256, not \"0\""),
        (["--gnuplots", "-1"], "--gnuplots needs a whole number from 1 to 256"),
        (["--gnuplots", "1x"], "--gnuplots needs a whole number from 1 to 256"),
        (["--gnuplots", "+2"], "--gnuplots needs a whole number from 1 to 256"),
        (["--gnuplots", "99999999999999999999"], "--gnuplots needs a whole number"),
        (["--gnuplots=257"], "--gnuplots needs a whole number from 1 to 256, not \"257\""),
        (["--gnuplots", ""], "--gnuplots needs a value (N)"),
        (["--gnuplots="], "--gnuplots needs a value (N)"),
        (["--gnuplots"], "--gnuplots needs a value (N)"),
        (["--band", "0"], "--band needs a number above 0 and at most 1000, not \"0\""),
        (["--band", "3e0"], "--band needs a number above 0 and at most 1000"),
        (["--band=1000.5"], "--band needs a number above 0 and at most 1000"),
        (["--band", "-1"], "--band needs a number above 0 and at most 1000"),
        (["--band", "a\nb"], "not \"a\u240ab\""),
    ]

    def prepare(self, folder):
        shutil.copy(EXAMPLE, folder)
        subprocess.run([PROGRAM, "position.dat"], cwd=folder, stdin=subprocess.DEVNULL,
                       capture_output=True, check=True, timeout=120)
        os.mkdir(os.path.join(folder, "figures"))
        with open(os.path.join(folder, "figures", "older.html"), "w") as f:
            f.write("the older figures\n")


class BatchTest(CommandTest, unittest.TestCase):
    """pointingProbeBatch, beside a folder of logs: no output folder is made."""
    COMMAND = BATCH
    REFUSALS = [
        # The words for the program: only those it reads as settings.
        (["-o", "out", "logs", "--", "plot"], "a batch never plots: plot"),
        (["-o", "out", "logs", "--", "Plotting"], "never plots"),
        (["-o", "out", "logs", "--", "-h"], "the program takes no options from a batch: -h"),
        (["-o", "out", "logs", "--", "-5"], "no options"),
        (["-o", "out", "logs", "--", ""], "an empty word for the program"),
        (["-o", "out", "logs", "--", "night.dat"], "not a word for the program: night.dat"),
        (["-o", "out", "logs", "--", "a b"], "not a word"),
        (["-o", "out", "logs", "--", "$(id)"], "not a word"),
        (["-o", "out", "logs", "--", "2147483648"], "switch limit too large: 2147483648"),
        (["-o", "out", "logs", "--", "99999999999999999999"], "too large"),
        # The options.
        (["-o", "out", "-j", "many", "logs"],
         "-j needs a whole number N from 0 to 100000, +N, -N or N%, not \"many\""),
        (["-o", "out", "--jobs", "all", "logs"], "--jobs needs a whole number N"),
        (["-o", "out", "-j", "99999999999999999999", "logs"], "from 0 to 100000"),
        (["-o", "out", "-j", "+18446744073709551617", "logs"], "from 0 to 100000"),
        (["-o", "out", "-j", "+99999999999999999999", "logs"], "from 0 to 100000"),
        (["-o", "out", "-j", "99999999999999999999%", "logs"], "from 0 to 100000"),
        (["-o", "out", "-j", "100001", "logs"], "from 0 to 100000"),
        (["-o", "out", "-j", "-", "logs"], "-j needs a whole number N"),
        (["-o", "out", "-j5%%", "logs"], "-j needs a whole number N"),
        (["-o", "out", "--band", "0", "logs"], "--band needs a number above 0 and at most 1000"),
        (["-o", "out", "--band", "-1", "logs"], "--band needs a number above 0"),
        (["-o", "out", "--band", "1e3", "logs"], "--band needs a number above 0"),
        (["-o", "out", "--band", "nan", "logs"], "--band needs a number above 0"),
        (["-o", "out", "--band=1001", "logs"], "--band needs a number above 0"),
        (["-o", "out", "--band", "", "logs"], "--band needs a value (ARCSEC)"),
        (["-o", "out", "--group", "antenna", "logs"], "--group needs a group in parentheses"),
        (["-o", "out", "--group", "(unclosed", "logs"], "--group: not a regular expression"),
        (["-o", "out", "-e", "a/b", "logs"], "not a name ending: a/b"),
        (["-o", "out", "-e", "", "logs"], "-e needs a value (EXT)"),
        (["-o", "out", "--figures=yes", "logs"], "--figures takes no value"),
        (["-o", "out", "-x.dat"], "unknown option \"-x.dat\" (a name that starts with \"-\" "
                                  "can be given as ./-x.dat)"),
        (["-o", "out", "--slf"], "--slf needs a value (FILE)"),
        (["-o", "out", "--slurm", "-S", "node1", "logs"], "--slurm conflicts with -S, "
                                                          "--sshloginfile, --ssh and -j"),
        (["-o", "out", "--slurm", "-j", "2", "logs"], "--slurm conflicts with -S"),
        (["-o", "out", "--slurm", "--ssh", "ssh -p 2", "logs"], "--slurm conflicts with -S"),
        (["-o", "out", "--slurm-tasks", "3", "logs"], "--slurm-tasks and --slurm-option go with "
                                                      "--slurm"),
        (["-o", "out", "--slurm-option=--time=5", "logs"], "go with --slurm"),
        (["-o", "out", "--slurm", "--slurm-tasks", "0", "logs"],
         "--slurm-tasks needs a whole number from 1 to 100000, not \"0\""),
        (["-o", "out", "--slurm", "--slurm-option", "debug", "logs"],
         "--slurm-option takes an option of sbatch in one word, such as --time=60, not \"debug\""),
        (["-o", "out", "--slurm", "--slurm-option", "$(id)\n", "logs"], "not \"$(id)\u240a\""),
        (["-o"], "-o needs a value (FOLDER)"),
        (["logs"], "no output folder given (-o FOLDER)"),
        (["-o", "out"], "no logs given"),
    ]

    def prepare(self, folder):
        os.mkdir(os.path.join(folder, "logs"))
        shutil.copy(EXAMPLE, os.path.join(folder, "logs", "a.dat"))



class WatchTest(CommandTest, unittest.TestCase):
    """pointingProbeWatch, beside a log: no run file is made."""
    COMMAND = WATCH
    REFUSALS = [
        ([], "no log to watch"),
        (["--bogus", "position.dat"], "unknown option \"--bogus\""),
        (["-o"], "-o needs a value (FOLDER)"),
        (["--pid", "x", "position.dat"], "--pid needs a whole number from 1 to 4194304, not \"x\""),
        (["--pid", "0", "position.dat"], "--pid needs a whole number from 1"),
        (["--idle", "0", "position.dat"], "--idle needs a number above 0 and at most 86400"),
        (["--idle=1e3", "position.dat"], "--idle needs a number above 0"),
        (["--interval", "61", "position.dat"], "--interval needs a number above 0 and at most 60"),
        (["--interval", "", "position.dat"], "--interval needs a value (SECONDS)"),
        (["--csv=yes", "position.dat"], "--csv takes no value"),
    ]

    def prepare(self, folder):
        shutil.copy(EXAMPLE, folder)


if __name__ == "__main__":
    unittest.main(verbosity=2)
