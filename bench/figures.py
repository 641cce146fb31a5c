#!/usr/bin/env python3
"""Figures benchmark: pointingProbeFigures on the runs of long generated logs.

For each log size it makes a log with the example generator (kept in a cache
folder, shared with bench/whole_run.py), runs the analysis on it once in a
scratch folder, and then times pointingProbeFigures there several times, each
time without the figures of the time before (as on a first run). It prints
the median wall time, the time per switch, the peak resident memory of the
program (gnuplot runs in processes of its own) and what was drawn.

  bench/figures.py [--figures build/release/pointingProbeFigures]
                   [--probe build/release/pointingRecoveryProbe]
                   [--samples 1000000 4000000] [--repeat 3]

The memory of the program must not grow with the run's length: a 4M-sample
run holds no more than a 1M-sample one.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from whole_run import make_log, timed  # noqa: E402


def main():
    if not os.path.exists("/usr/bin/time"):
        sys.exit("needs /usr/bin/time (Debian package 'time')")
    if not shutil.which("gnuplot"):
        sys.exit("needs gnuplot (Debian package 'gnuplot-nox')")
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--figures",
                        default=os.path.join(ROOT, "build", "release", "pointingProbeFigures"))
    parser.add_argument("--probe",
                        default=os.path.join(ROOT, "build", "release", "pointingRecoveryProbe"))
    parser.add_argument("--samples", type=int, nargs="+", default=[1000000, 4000000])
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--cache", default=os.path.join(ROOT, "build", "bench-logs"))
    args = parser.parse_args()
    figures = os.path.abspath(args.figures)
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
            walls, peaks = [], []
            for _ in range(args.repeat):
                shutil.rmtree(os.path.join(work, "figures"), ignore_errors=True)
                wall, peak = timed([figures], work, os.devnull)
                walls.append(wall)
                peaks.append(peak)
            folder = os.path.join(work, "figures")
            pictures = [name for name in os.listdir(folder) if name.endswith(".svg")]
            size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
        wall = statistics.median(walls)
        rows.append((samples, switches, wall, wall / max(switches, 1) * 1e3, max(peaks) / 1024,
                     len(pictures), size / 1e6))

    print(f"{'samples':>9} {'switches':>9} {'wall s':>8} {'ms/switch':>10} {'peak RSS MB':>12} "
          f"{'SVGs':>6} {'figures MB':>11}")
    for samples, switches, wall, per, rss, svgs, size in rows:
        print(f"{samples:>9} {switches:>9} {wall:>8.2f} {per:>10.3f} {rss:>12.2f} {svgs:>6} "
              f"{size:>11.1f}")
    print(f"(median of {args.repeat} runs each; {os.cpu_count()} cores; {figures})")


if __name__ == "__main__":
    main()
