"""What the whole-run tests of pointingProbeFigures share: making runs with
the real programs in fresh folders, reading the pictures and the page."""
import argparse
import contextlib
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from html_page import HtmlPage, check_page_numbers  # noqa: E402

PROBE = FIGURES = SOURCE = None

# Quotes, markup, an entity, backquotes, "$(...)", a gnuplot macro sign and
# a line feed: none may become markup, script, a command or a macro.
HOSTILE_NAME = "pos \"q\" <b>&amp; `touch marker` $(touch marker) @x 'a' \\\nend.dat"

SVG = "{http://www.w3.org/2000/svg}"
CURVE_TITLES = ["Az cmd - on TE", "El cmd - on TE", "Total position error"]


def main():
    """Takes the programs and the repository from the command line, then runs
    the tests named in what is left (all by default)."""
    global PROBE, FIGURES, SOURCE
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--figures", required=True)
    parser.add_argument("--source", required=True)
    args, rest = parser.parse_known_args()
    PROBE, FIGURES, SOURCE = (os.path.abspath(p) for p in (args.probe, args.figures, args.source))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


def require_tool(name):
    """CI installs the tools the tests drive: there a missing one fails the
    tests; elsewhere they are skipped."""
    if shutil.which(name):
        return
    if os.environ.get("CI"):
        raise AssertionError(f"{name} is not installed, and CI must run these tests with it")
    raise unittest.SkipTest(f"{name} is not installed")


@contextlib.contextmanager
def run_folder():
    with tempfile.TemporaryDirectory(prefix="figures-") as folder:
        yield folder


def fixture_log(scenario):
    """A log of the whole-run fixtures, or the example log."""
    if scenario == "example":
        with open(os.path.join(SOURCE, "examples", "position.dat")) as f:
            return f.read()
    sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e", "fixtures"))
    import make_log
    out = io.StringIO()
    make_log.write_log(**make_log.SCENARIOS[scenario], out=out)
    return out.getvalue()


def analyse(folder, scenario, log_name, arguments):
    """A run of the analysis on a fixture log named `log_name` in `folder`."""
    with open(os.path.join(folder, log_name), "w") as f:
        f.write(fixture_log(scenario))
    result = subprocess.run([PROBE, log_name] + arguments, cwd=folder, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=120)
    assert result.returncode == 0, result.stderr


def analyse_generated(folder, samples):
    """A run of the analysis on a log of `samples` samples from the example
    generator: a switch every 12 s or so, 4 every 1000 samples."""
    generator = os.path.join(SOURCE, "examples", "make_position_log.py")
    subprocess.run([sys.executable, generator, "--samples", str(samples), "--output",
                    os.path.join(folder, "position.dat")], check=True, timeout=600)
    result = subprocess.run([PROBE, "position.dat"], cwd=folder, stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=120)
    assert result.returncode == 0, result.stderr


def figures(folder, arguments=(), environment=None, umask=-1):
    env = dict(os.environ)
    env.update(environment or {})
    return subprocess.run([FIGURES] + list(arguments), cwd=folder, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          errors="replace", timeout=600, umask=umask)


def start_figures(folder, arguments=()):
    """pointingProbeFigures started in `folder`, not waited for."""
    return subprocess.Popen([FIGURES] + list(arguments), cwd=folder, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            errors="replace")


def report_name(log_name):
    """The report's name as the analysis derives it from the log's."""
    dot = log_name.rfind(".", 1)
    return (log_name[:dot + 1] if dot > 0 else log_name[:1]) + "pchk"


def shown(text):
    """A name as the pictures and the page show it: control characters as
    their visible pictures (a line feed as U+240A)."""
    return "".join(chr(0x2400 + ord(c)) if ord(c) < 32 else "\u2421" if c == "\x7f" else c
                   for c in text)


class RunFiles:
    """What the analysis's own files say of the measured switches."""

    def __init__(self, folder):
        with open(os.path.join(folder, "pointingProbe.gnuplot"), errors="replace") as f:
            self.switches = [int(line[10:]) for line in f if line.startswith("# switch #")]
        self.verdicts = {}
        with open(os.path.join(folder, "switch.failures")) as f:
            for row in f.readlines()[1:]:
                self.verdicts[int(row[:4])] = (row[18:21] == "y  ", row[39:42] == "y  ")
        self.stay_put_failed = set()
        self.peak_failed_cut = set()
        number = None
        report = [name for name in os.listdir(folder) if name.endswith(".pchk")
                  and name != "other.pchk"][0]
        with open(os.path.join(folder, report), errors="replace") as f:
            for line in f:
                if line.startswith("#switch "):
                    number = int(line[8:])
                elif line.startswith("3 arcsec test for 0.5 seconds failed"):
                    self.stay_put_failed.add(number)
                elif (line.startswith("Total Position Error after")
                      and float(line.split("=")[-1]) > 3.0):
                    self.peak_failed_cut.add(number)

    def failed(self, number):
        if number in self.stay_put_failed:
            return True
        if number not in self.verdicts:
            return number in self.peak_failed_cut
        return not all(self.verdicts[number])

    def cut_short(self, number):
        return number not in self.verdicts


def check_svg_well_formed(test, path):
    test.assertTrue(os.path.exists(path), f"{os.path.basename(path)} is missing")
    try:
        return ElementTree.parse(path)
    except ElementTree.ParseError as error:
        test.fail(f"{os.path.basename(path)} is not well-formed XML: {error}")


def texts(tree):
    return ["".join(element.itertext()) for element in tree.iter(SVG + "text")]


def check_switch_svg(test, folder, number, log_name, in_range=True):
    """The switch's picture: well-formed, three curves with their titles
    (drawn, unless the errors lie beyond the picture's range), a title
    naming the log, the switch and its failures."""
    name = "switch-%04d.svg" % number
    tree = check_svg_well_formed(test, os.path.join(folder, "figures", name))
    for curve, title in enumerate(CURVE_TITLES, start=1):
        group = [g for g in tree.iter(SVG + "g") if g.get("id") == f"gnuplot_plot_{curve}"]
        test.assertEqual(len(group), 1, f"{name}: curve {curve} ({title}) is missing")
        test.assertIn(title, texts(group[0]), f"{name}: curve {curve} has no key title")
        points = sum(path.get("d").count("L") for path in group[0].iter(SVG + "path"))
        if in_range:
            test.assertGreater(points, 10, f"{name}: curve {curve} ({title}) holds no samples")
    titles = [t for t in texts(tree) if "switch #" in t]
    test.assertEqual(len(titles), 1, f"{name}: no title")
    test.assertTrue(titles[0].startswith(shown(log_name) + f" --- switch #{number} --- "),
                    f"{name}: title {titles[0]!r}")
    run = RunFiles(folder)
    test.assertEqual("FAILED" in titles[0], run.failed(number), f"{name}: title {titles[0]!r}")
    return tree


def switch_rows(page):
    """The rows of the page's table of switches: (row id, row class, its first link)."""
    return [(row["id"], row["class"] or "", row["links"][0] if row["links"] else None)
            for row in page.rows if (row["id"] or "").startswith("switch-")]


def check_page(test, folder, run, log_name):
    """The page: a row per switch leading to its existing picture, failures
    marked, the log's name shown as text, nothing from elsewhere."""
    page = HtmlPage.read(os.path.join(folder, "figures", "index.html"))
    rows = {int(row_id[len("switch-"):]): (cls, href) for row_id, cls, href in switch_rows(page)}
    missing = [n for n in run.switches if n not in rows]
    test.assertEqual(missing, [], "switches without a row in the page's table")
    test.assertEqual(len(switch_rows(page)), len(run.switches), "rows for unmeasured switches")
    for number, (cls, href) in rows.items():
        test.assertEqual(href, "switch-%04d.svg" % number, f"row {number} leads elsewhere")
        test.assertEqual("fail" in cls.split(), run.failed(number), f"row {number}: {cls!r}")
        test.assertEqual("cut" in cls.split(), run.cut_short(number), f"row {number}: {cls!r}")
    images = [image.get("src") for image in page.images]
    for target in page.links + images:
        test.assertTrue(os.path.exists(os.path.join(folder, "figures", target)),
                        f"the page leads to {target}, which is missing")
        test.assertNotIn(":", target, f"the page leads out of its folder: {target}")
    # The spectrum is drawn when the run's dwells gave a segment.
    with open(os.path.join(folder, "figures", "spectrum-bands.csv"), newline="") as f:
        segments = int(list(csv.reader(f))[1][0])
    responses = ["step-responses.svg"] + (["spectrum.svg"] if segments else [])
    test.assertEqual(images, ["summary.svg", "settle-times.svg"] + responses)
    for picture in responses:
        check_svg_well_formed(test, os.path.join(folder, "figures", picture))
    test.assertNotIn("script", page.tags)
    test.assertNotIn("b", page.tags, "markup from a name or a file became part of the page")
    test.assertIn(shown(log_name), page.h1)
    test.assertIn(shown(log_name), page.title)
    check_page_numbers(test, page)
    return page


def axis_end(svg_path):
    """Where a picture's first curve ends against the right edge of its
    frame, in pixels: (last x of the curve, right x of the frame)."""
    tree = ElementTree.parse(svg_path)
    curve = [g for g in tree.iter(SVG + "g") if g.get("id") == "gnuplot_plot_1"][0]
    xs = [float(x) for path in curve.iter(SVG + "path")
          for x in re.findall(r"[ML]([\d.]+),", path.get("d"))]
    # The frame: the longest closed path drawn before the curves.
    frames = [path.get("d") for path in tree.iter(SVG + "path")
              if path.get("d", "").rstrip().endswith("Z")]
    rights = [max(float(x) for x in re.findall(r"[ML]([\d.]+),", d)) for d in frames]
    return max(xs), max(rights)


def draw_script_block(folder, number):
    """The picture gnuplot draws from the switch's block of the run's own
    script, with the terminal settings of pointingProbeFigures."""
    with open(os.path.join(folder, "pointingProbe.gnuplot")) as f:
        lines = f.read().split("\n")
    start = lines.index("# switch #%4d" % number) - 1
    block = [line for line in lines[start:start + 17] if not line.startswith("pause")]
    output = "reference-%04d.svg" % number
    script = ("set encoding utf8\n"
              "set terminal svg size 960,540 dynamic noenhanced font \"sans-serif,13\" "
              "background \"#ffffff\"\n"
              f"set output \"{output}\"\n" + "\n".join(block) + "\nunset output\n")
    subprocess.run(["gnuplot"], input=script, text=True, cwd=folder, check=True, timeout=120)
    return os.path.join(folder, output)


def curve_paths(path):
    """The drawn paths of the three curves (the key's marks of the entry and
    settle times that follow them draw nothing of the samples)."""
    tree = ElementTree.parse(path)
    curves = {f"gnuplot_plot_{curve}" for curve in (1, 2, 3)}
    return {g.get("id"): [p.get("d").strip() for p in g.iter(SVG + "path")]
            for g in tree.iter(SVG + "g") if g.get("id") in curves}


def snapshot(folder):
    """Every file and folder below `folder`, hidden ones included, with the
    files' content."""
    found = {}
    for root, folders, files in os.walk(folder):
        for name in folders:
            found[os.path.relpath(os.path.join(root, name), folder) + "/"] = None
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                found[os.path.relpath(os.path.join(root, name), folder)] = f.read()
    return found


def leftovers(folder):
    """Scratch folders left beside figures/."""
    return [name for name in os.listdir(folder) if name.startswith(".figures")]


def process(pid):
    """A process as /proc shows it: (name, parent, start time), or None once
    it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    fields = stat[stat.rfind(")") + 2:].split()
    return stat[stat.find("(") + 1:stat.rfind(")")], int(fields[1]), fields[19]


def state(pid):
    """The process's state letter: R running, S asleep in a wait, T stopped..."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return None
    return stat[stat.rfind(")") + 2]


def gnuplots_of(pid):
    """The gnuplot processes that `pid` started, as {pid: what process() gave}."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            seen = process(int(entry))
            if seen and seen[1] == pid and seen[0] == "gnuplot":
                found[int(entry)] = seen
    return found


def still_running(gnuplots):
    """Those of `gnuplots` that still run (not ended, not waiting to be
    collected): the same name and start time, and alive."""
    running = []
    for pid, seen in gnuplots.items():
        now = process(pid)
        if now and (now[0], now[2]) == (seen[0], seen[2]) and state(pid) not in ("Z", "X", None):
            running.append(pid)
    return running


def descriptors(pid):
    """What the process's open descriptors lead to ("pipe:[1234]", a path)."""
    found = {}
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            with contextlib.suppress(OSError):
                found[int(fd)] = os.readlink(f"/proc/{pid}/fd/{fd}")
    except OSError:
        pass
    return found
