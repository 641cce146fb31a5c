#!/usr/bin/env python3
"""Whole runs of pointingProbeWatch with the real program, on logs that a
writer thread writes while the watch follows them.

The command under test is $PROBE_WATCH (pointingRecoveryProbe beside it);
the repository is $PROBE_SOURCE_DIR.
"""
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree

WATCH = os.environ["PROBE_WATCH"]
SOURCE = os.environ["PROBE_SOURCE_DIR"]
PROGRAM = os.path.join(os.path.dirname(WATCH), "pointingRecoveryProbe")
GENERATOR = os.path.join(SOURCE, "examples", "make_position_log.py")
RUN_FILES = ["log.pchk", "pointingProbePlot.dat", "pointingProbe.gnuplot", "switch.failures"]


def generate(path, seed, samples):
    subprocess.run([sys.executable, GENERATOR, "--samples", str(samples), "--seed", str(seed),
                    "--output", path], check=True)
    with open(path, "rb") as log:
        return log.read().splitlines(keepends=True)


class Writer(threading.Thread):
    """Writes lines into a log at `rate` lines a second. `pieces` splits the
    line of that index in two, written `pause` seconds apart; `then` is
    called with the writer after `at` lines (to truncate or replace)."""

    def __init__(self, path, lines, rate, pieces=None, pause=0.0, at=None, then=None):
        super().__init__(daemon=True)
        self.path, self.lines, self.rate = path, lines, rate
        self.pieces, self.pause, self.at, self.then = pieces, pause, at, then
        self.written = []  # monotonic time at which each line was whole in the file

    def run(self):
        start = time.monotonic()
        log = open(self.path, "ab")
        for i, line in enumerate(self.lines):
            if i == self.at:
                log.close()
                self.then(self)
                log = open(self.path, "ab")
            delay = start + i / self.rate - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            if i == self.pieces:
                log.write(line[:len(line) // 2])
                log.flush()
                time.sleep(self.pause)
                line = line[len(line) // 2:]
            log.write(line)
            log.flush()
            self.written.append(time.monotonic())
        log.close()


def plain_run(folder, log_lines, words=()):
    """The program run beside a log of these lines, named as the kit names a
    log to it ("./log.dat"): its files by name."""
    os.makedirs(folder)
    with open(os.path.join(folder, "log.dat"), "wb") as log:
        log.writelines(log_lines)
    subprocess.run([PROGRAM, "./log.dat", *words], cwd=folder, stdout=subprocess.DEVNULL,
                   check=True)
    return {name: read(os.path.join(folder, name)) for name in RUN_FILES + ["AnalysisFailures.All"]}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def processes_in(folder):
    """Processes whose working folder lies in `folder`."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if os.readlink(f"/proc/{pid}/cwd").startswith(folder):
                found.append(pid)
        except OSError:
            pass
    return found


class Watch:
    """The watch started on `log`, its standard output read line by line with
    the time each line came."""

    def __init__(self, log, run, *arguments, words=()):
        """`run` None: the default run folder, the log's folder as the current one."""
        where = ["-o", run] if run else []
        self.process = subprocess.Popen([WATCH, *where, "--interval", "0.2", *arguments, log,
                                         *words], cwd=os.path.dirname(log),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append((time.monotonic(), line.decode()))

    def end(self, timeout=60):
        error = self.process.stderr.read().decode()
        status = self.process.wait(timeout)
        self.reader.join()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, error


class WatchTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.mkdtemp(prefix="watch_test_")
        self.case("")

    def case(self, name):
        """A folder of its own for a case: the log, the run folder, a plain run."""
        self.folder = os.path.join(self.top, name.replace(" ", "_"))
        os.makedirs(self.folder, exist_ok=True)
        self.log = os.path.join(self.folder, "log.dat")
        self.run_folder = os.path.join(self.folder, "run")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.top], check=True)

    def assert_clean(self):
        self.assertEqual(processes_in(self.top), [], "processes left behind")
        self.assertFalse(os.path.exists(os.path.join(self.run_folder, ".pointingProbeWatch.live")))

    def assert_final_files(self, lines, words=()):
        self.assert_clean()
        expected = plain_run(os.path.join(self.folder, "plain"), lines, words)
        for name, content in expected.items():
            self.assertEqual(read(os.path.join(self.run_folder, name)), content, name)
        self.assertEqual(os.readlink(os.path.join(self.run_folder, "log.dat")), self.log)

    def switch_lines(self, watch):
        return [line for _, line in watch.lines if line.startswith("switch ")]

    def switches_in_table(self):
        return len(read(os.path.join(self.run_folder, "switches.csv")).splitlines()) - 1


class Endings(WatchTest):
    """Each way of ending: the final files are those of a plain run on the log
    as it then is, and the exit status tells how it ended."""

    CASES = [
        # name, watch arguments given the writer, signal, expected status
        ("logger ends", lambda writer_pid: ["--pid", str(writer_pid)], None, 0),
        ("idle", lambda _: ["--idle", "1.5"], None, 0),
        ("SIGINT", lambda _: [], signal.SIGINT, 128 + signal.SIGINT),
        ("SIGTERM", lambda _: [], signal.SIGTERM, 128 + signal.SIGTERM),
        ("SIGHUP", lambda _: [], signal.SIGHUP, 128 + signal.SIGHUP),
    ]

    def test_endings(self):
        source = os.path.join(self.top, "source.dat")
        lines = generate(source, 3, 1200)
        for name, arguments, sent, status in self.CASES:
            with self.subTest(name):
                self.case(name)
                if name == "logger ends":
                    # The logger is a process of its own that the watch outlives.
                    writer = subprocess.Popen([os.path.join(SOURCE, "tools", "replay-log"),
                                               "--speed", "20", source, self.log])
                    watch = Watch(self.log, self.run_folder, *arguments(writer.pid))
                    writer.wait()
                else:
                    Writer(self.log, lines, 1000).run()
                    watch = Watch(self.log, self.run_folder, *arguments(None))
                    if sent:
                        while len(self.switch_lines(watch)) < 3:
                            time.sleep(0.05)
                        watch.process.send_signal(sent)
                got, error = watch.end()
                self.assertEqual(got, status, error)
                self.assertEqual("so far" in error, sent is not None, error)
                self.assert_final_files(lines)
                self.assertEqual(len(self.switch_lines(watch)), self.switches_in_table())


class Following(WatchTest):
    """The log as it grows: every switch printed while the log is written,
    a line in two pieces, truncation and replacement."""

    def test_each_switch_printed_while_the_log_is_written(self):
        lines = generate(os.path.join(self.top, "source.dat"), 5, 3000)
        writer = Writer(self.log, lines, 2000)
        watch = Watch(self.log, self.run_folder, "--idle", "2")
        writer.start()
        writer.join()
        status, error = watch.end()
        self.assertEqual(status, 0, error)
        printed = [when for when, line in watch.lines if line.startswith("switch ")]
        self.assertGreater(len(printed), 5)
        # All but the last switch were printed before the writer ended.
        self.assertLess(printed[-2], writer.written[-1])
        self.assert_final_files(lines)

    def test_logs_that_change_under_the_watch(self):
        first = generate(os.path.join(self.top, "first.dat"), 1, 1500)
        second = generate(os.path.join(self.top, "second.dat"), 2, 1200)

        def truncate(_):
            open(self.log, "wb").close()

        def replace(_):
            with open(self.log + ".new", "wb") as new:
                new.writelines(second[:2])
            os.rename(self.log + ".new", self.log)

        cases = [
            # name, lines written, writer arguments, final lines, "starting over" expected
            ("truncated", first[:1000] + second, dict(at=1000, then=truncate), second, True),
            ("replaced", first[:1000] + second[2:], dict(at=1000, then=replace), second, True),
            ("line in two pieces", first, dict(pieces=700, pause=0.8), first, False),
        ]
        for name, written, how, final, over in cases:
            with self.subTest(name):
                self.case(name)
                watch = Watch(self.log, self.run_folder, "--idle", "2")
                writer = Writer(self.log, written, 1500, **how)
                writer.start()
                writer.join()
                status, error = watch.end()
                self.assertEqual(status, 0, error)
                text = "".join(line for _, line in watch.lines)
                self.assertEqual("starting over" in text, over, text)
                self.assert_final_files(final)


class Tables(WatchTest):
    def test_csv_rows_are_the_run_folders(self):
        lines = generate(os.path.join(self.top, "source.dat"), 7, 1500)
        watch = Watch(self.log, self.run_folder, "--csv", "--idle", "1.5")
        Writer(self.log, lines, 1500).run()
        status, error = watch.end()
        self.assertEqual(status, 0, error)
        table = read(os.path.join(self.run_folder, "switches.csv")).decode()
        self.assertEqual("".join(line for _, line in watch.lines), table.replace("\r\n", "\n"))
        self.assert_clean()

    def test_one_failure_log_line_per_watch(self):
        lines = generate(os.path.join(self.top, "source.dat"), 4, 1500)
        Writer(self.log, lines, 5000).run()
        for watches in (1, 2):
            status, error = Watch(self.log, self.run_folder, "--idle", "1").end()
            self.assertEqual(status, 0, error)
            failures = read(os.path.join(self.run_folder, "AnalysisFailures.All")).splitlines()
            self.assertEqual(len(failures), watches)

    def test_default_run_folder_is_the_logs_folder(self):
        lines = generate(os.path.join(self.top, "source.dat"), 8, 1500)
        Writer(self.log, lines, 5000).run()
        status, error = Watch(self.log, None, "--idle", "1").end()
        self.assertEqual(status, 0, error)
        self.run_folder = self.folder
        expected = plain_run(os.path.join(self.folder, "plain"), lines)
        for name, content in expected.items():
            self.assertEqual(read(os.path.join(self.folder, name)), content, name)
        self.assert_clean()

    def test_figures_page_reloads_while_the_watch_runs(self):
        lines = generate(os.path.join(self.top, "source.dat"), 9, 2000)
        page = os.path.join(self.run_folder, "figures", "index.html")
        watch = Watch(self.log, self.run_folder, "--figures", "--idle", "1.5")
        writer = Writer(self.log, lines, 800)
        writer.start()
        seen = set()
        while writer.is_alive():
            if os.path.exists(page):
                seen.add('http-equiv="refresh"' in read(page).decode())
            time.sleep(0.1)
        status, error = watch.end()
        self.assertEqual(status, 0, error)
        self.assertEqual(seen, {True})
        self.assertNotIn('http-equiv="refresh"', read(page).decode())
        pictures = [n for n in os.listdir(os.path.dirname(page)) if n.endswith(".svg")]
        self.assertGreaterEqual(len(pictures), self.switches_in_table())
        self.assert_clean()

    def test_switch_pictures_drawn_while_the_watch_runs(self):
        """With --figures each final switch's picture is in figures/, whole,
        and linked from the live page, before the watch ends: the watch has
        no --idle, so it runs until the signal that follows the check."""
        lines = generate(os.path.join(self.top, "source.dat"), 4, 2000)
        Writer(self.log, lines, 4000).run()
        figures = os.path.join(self.run_folder, "figures")
        watch = Watch(self.log, self.run_folder, "--figures")
        running = lambda: watch.process.poll() is None and time.monotonic() < deadline
        deadline = time.monotonic() + 120  # a bound on a broken watch, not a measure
        while len(self.switch_lines(watch)) < 2 and running():
            time.sleep(0.05)
        # Switch 1 is final before switch 2 is printed; its picture comes
        # before its line on the page.
        page = os.path.join(figures, "index.html")
        while running() and 'href="switch-0001.svg"' not in (
                read(page).decode() if os.path.exists(page) else ""):
            time.sleep(0.05)
        still_running = watch.process.poll() is None
        picture = ElementTree.parse(os.path.join(figures, "switch-0001.svg")).getroot()
        watch.process.send_signal(signal.SIGTERM)
        status, error = watch.end()
        self.assertTrue(still_running, error)
        self.assertEqual(picture.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertIn("switch #1", ElementTree.tostring(picture, encoding="unicode"))
        self.assertEqual(status, 128 + signal.SIGTERM, error)
        self.assert_clean()

    def test_flushing_after_each_switch_changes_no_byte(self):
        lines = generate(os.path.join(self.top, "source.dat"), 10, 3000)
        plain = plain_run(os.path.join(self.folder, "plain"), lines)
        os.environ["POINTING_PROBE_FLUSH_EACH_SWITCH"] = "1"
        try:
            flushed = plain_run(os.path.join(self.folder, "flushed"), lines)
        finally:
            del os.environ["POINTING_PROBE_FLUSH_EACH_SWITCH"]
        self.assertEqual(flushed, plain)

    def test_program_words(self):
        lines = generate(os.path.join(self.top, "source.dat"), 6, 2000)
        for words in (["even", "4"], ["obx"], ["odd"]):
            with self.subTest(words):
                self.case("_".join(words))
                watch = Watch(self.log, self.run_folder, "--idle", "1.5", words=words)
                Writer(self.log, lines, 1500).run()
                status, error = watch.end()
                self.assertEqual(status, 0, error)
                self.assert_final_files(lines, words)
                self.assertEqual(len(self.switch_lines(watch)), self.switches_in_table())

class Refusals(WatchTest):
    """What a new user meets first: a log that is not there (yet), a folder,
    a file that cannot be read, and words the program does not take."""

    def test_a_log_that_never_appears_leaves_nothing(self):
        for ending, arguments, sent, status in [
                ("idle", ["--idle", "1"], None, 1),
                ("SIGTERM", [], signal.SIGTERM, 128 + signal.SIGTERM)]:
            with self.subTest(ending):
                self.case(ending)
                watch = Watch(self.log, self.run_folder, "--figures", *arguments)
                if sent:
                    time.sleep(1)
                    watch.process.send_signal(sent)
                got, error = watch.end()
                self.assertEqual(got, status, error)
                self.assertEqual(error.count("waiting for"), 1, error)
                self.assertIn("never appeared", error)
                self.assertFalse(os.path.exists(self.run_folder), os.listdir(self.folder))
                self.assertEqual(os.listdir(self.folder), [])
                self.assert_clean()

    def test_refused_at_once(self):
        os.makedirs(os.path.join(self.folder, "a folder.dat"))
        unreadable = os.path.join(self.folder, "unreadable.dat")
        with open(unreadable, "w") as log:
            log.write("header\nheader\n")
        os.chmod(unreadable, 0)
        cases = [
            # log, words, what standard error says
            (os.path.join(self.folder, "a folder.dat"), [], "Is a directory"),
            (self.log, ["b.dat"], "one log at a time"),
            (self.log, ["plot"], "never plots: plot"),
            (self.log, ["PLOTTING"], "never plots"),
            (self.log, ["--", "-h"], "takes no options"),
            (self.log, ["odd", "a b"], "not a word for the program: a b"),
        ]
        if os.geteuid() != 0:  # root reads any file
            cases.append((unreadable, [], "Permission denied"))
        for log, words, said in cases:
            with self.subTest(log=os.path.basename(log), words=words):
                started = time.monotonic()
                status, error = Watch(log, self.run_folder, "--idle", "30", words=words).end()
                self.assertEqual(status, 2, error)
                self.assertIn(said, error)
                self.assertLess(time.monotonic() - started, 20, "not refused at once")
                self.assertFalse(os.path.exists(self.run_folder))


if __name__ == "__main__":
    unittest.main()
