#!/usr/bin/env python3
"""Figures benchmark: pointingProbeFigures on the runs of long generated logs.

For each log size it makes a log with the example generator (kept in a cache
folder, shared with bench/whole_run.py), runs the analysis on it once in a
scratch folder, and then times pointingProbeFigures there several times, each
time without the figures of the time before (as on a first run). It prints
the median wall time, the time per switch, the peak resident memory of the
program (gnuplot runs in processes of its own) and what was drawn.

  bench/figures.py [--figures build/release/pointingProbeFigures [OTHER ...]]
                   [--probe build/release/pointingRecoveryProbe]
                   [--samples 1000000 4000000] [--repeat 3]

Several programs (a baseline build and this one, say) are run in turn within
each repetition, the first of them first in one repetition and last in the
next, so that the machine's changing load falls on all of them alike; each
gets its own rows, and the last column names the files of its figures that
differ from the first program's (none: "same").

The memory of the program must not grow with the run's length: a 4M-sample
run holds no more than a 1M-sample one.
"""
import argparse
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from whole_run import make_log, timed  # noqa: E402


def fingerprints(folder):
    """Every file of the folder with a digest of its contents."""
    found = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            found[name] = hashlib.sha256(f.read()).hexdigest()
    return found


def differences(ours, first):
    """The files that one program's figures and the first one's do not
    share byte for byte, a few by name."""
    names = sorted(name for name in set(ours) | set(first) if ours.get(name) != first.get(name))
    if not names:
        return "same"
    return ", ".join(names[:3]) + (f" and {len(names) - 3} more" if len(names) > 3 else "")


def main():
    if not os.path.exists("/usr/bin/time"):
        sys.exit("needs /usr/bin/time (Debian package 'time')")
    if not shutil.which("gnuplot"):
        sys.exit("needs gnuplot (Debian package 'gnuplot-nox')")
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--figures", nargs="+",
                        default=[os.path.join(ROOT, "build", "release", "pointingProbeFigures")])
    parser.add_argument("--probe",
                        default=os.path.join(ROOT, "build", "release", "pointingRecoveryProbe"))
    parser.add_argument("--samples", type=int, nargs="+", default=[1000000, 4000000])
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--cache", default=os.path.join(ROOT, "build", "bench-logs"))
    args = parser.parse_args()
    programs = [os.path.abspath(p) for p in args.figures]
    probe = os.path.abspath(args.probe)

    rows = []
    for samples in args.samples:
        log = make_log(samples, args.cache)
        with tempfile.TemporaryDirectory() as work:
            os.symlink(log, os.path.join(work, "position.dat"))
            subprocess.run([probe, "position.dat"], cwd=work, stdout=subprocess.DEVNULL,
                           check=True)
            with open(os.path.join(work, "switch.failures")) as f:
                switches = sum(1 for _ in f) - 1
            folder = os.path.join(work, "figures")
            walls = [[] for _ in programs]
            peaks = [[] for _ in programs]
            drawn = [None for _ in programs]
            for repetition in range(args.repeat):
                order = list(range(len(programs)))
                if repetition % 2:
                    order.reverse()
                for index in order:
                    shutil.rmtree(folder, ignore_errors=True)
                    wall, peak = timed([programs[index]], work, os.devnull)
                    walls[index].append(wall)
                    peaks[index].append(peak)
                    pictures = [name for name in os.listdir(folder) if name.endswith(".svg")]
                    size = sum(os.path.getsize(os.path.join(folder, name))
                               for name in os.listdir(folder))
                    drawn[index] = (len(pictures), size, fingerprints(folder))
        for index, program in enumerate(programs):
            wall = statistics.median(walls[index])
            svgs, size, files = drawn[index]
            rows.append((samples, switches, index + 1, wall, wall / max(switches, 1) * 1e3,
                         max(peaks[index]) / 1024, svgs, size / 1e6,
                         differences(files, drawn[0][2])))

    print(f"{'samples':>9} {'switches':>9} {'program':>8} {'wall s':>8} {'ms/switch':>10} "
          f"{'peak RSS MB':>12} {'SVGs':>6} {'figures MB':>11}  differing files")
    for samples, switches, program, wall, per, rss, svgs, size, same in rows:
        print(f"{samples:>9} {switches:>9} {program:>8} {wall:>8.2f} {per:>10.3f} {rss:>12.2f} "
              f"{svgs:>6} {size:>11.1f}  {same}")
    print(f"(median of {args.repeat} runs each; {os.cpu_count()} cores)")
    for index, program in enumerate(programs):
        print(f"program {index + 1}: {program}")


if __name__ == "__main__":
    main()
