#!/usr/bin/env python3
"""Whole-run benchmark: the release program on long generated logs.

For each log size it makes a log with the example generator (kept in a cache
folder, so later runs start at once), runs the program on it several times,
each time in a new scratch directory, and prints the median wall time, nanoseconds per sample,
megabytes of log per second and the peak resident memory. In the same run it
times `awk '{print $1, $2, $3, $4}' LOG > /dev/null` on the same log, the cost
of merely touching every field, and prints the ratio of the two.

  bench/whole_run.py [--binary build/release/pointingRecoveryProbe [OTHER ...]]
                     [--samples 1000000 4000000] [--repeat 5] [--keep DIR]

Several binaries (two builds to compare, say) are run in turn within each
repetition, so that the machine's changing load falls on all of them alike;
each gets its own rows.

--keep DIR leaves the output files of the last run on each log in
DIR/<binary number>/<samples>/, to compare them byte for byte with the
outputs of another build.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def make_log(samples, cache):
    os.makedirs(cache, exist_ok=True)
    path = os.path.join(cache, f"position_{samples}.dat")
    if not os.path.exists(path):
        print(f"making a log of {samples} samples ...", file=sys.stderr)
        generator = os.path.join(ROOT, "examples", "make_position_log.py")
        subprocess.run([sys.executable, generator, "--samples", str(samples), "--output", path + ".tmp"],
                       check=True)
        os.rename(path + ".tmp", path)
    return path


def timed(argv, cwd, stdout):
    """Wall time in seconds and peak resident memory in kB of one child.

    The child is started by /usr/bin/time: a child started straight from this
    interpreter would count the interpreter's own memory in its peak."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        with open(stdout, "w") as out:
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak.name] + argv, cwd=cwd, stdout=out,
                           stderr=subprocess.DEVNULL, check=True)
        wall = time.perf_counter() - start
        return wall, int(peak.read().split()[-1])


def main():
    if not os.path.exists("/usr/bin/time"):
        sys.exit("needs /usr/bin/time (Debian package 'time')")
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", nargs="+",
                        default=[os.path.join(ROOT, "build", "release", "pointingRecoveryProbe")])
    parser.add_argument("--samples", type=int, nargs="+", default=[1000000, 4000000])
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--cache", default=os.path.join(ROOT, "build", "bench-logs"))
    parser.add_argument("--keep", help="folder for the output files of the last run on each log")
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in args.binary]

    rows = []
    for samples in args.samples:
        log = make_log(samples, args.cache)
        size_mb = os.path.getsize(log) / 1e6
        walls = [[] for _ in binaries]
        peaks = [[] for _ in binaries]
        awk_walls = []
        for repetition in range(args.repeat):
            for number, binary in enumerate(binaries):
                # A fresh directory every time: the run then writes new files, as
                # on a first analysis, instead of first dropping the last run's.
                with tempfile.TemporaryDirectory() as work:
                    os.symlink(log, os.path.join(work, "position.dat"))
                    # The last run's outputs are kept, its console among them.
                    keep = None
                    console = os.devnull
                    if args.keep and repetition == args.repeat - 1:
                        keep = os.path.join(args.keep, str(number), str(samples))
                        os.makedirs(keep, exist_ok=True)
                        console = os.path.join(keep, "console")
                    wall, peak = timed([binary, "position.dat"], work, console)
                    walls[number].append(wall)
                    peaks[number].append(peak)
                    if keep:
                        for name in os.listdir(work):
                            if name != "position.dat":
                                shutil.copy(os.path.join(work, name), keep)
            awk_wall, _ = timed(["awk", "{print $1, $2, $3, $4}", log], tempfile.gettempdir(),
                                os.devnull)
            awk_walls.append(awk_wall)
        awk_wall = statistics.median(awk_walls)
        for number in range(len(binaries)):
            wall = statistics.median(walls[number])
            rows.append((number, samples, wall, wall / samples * 1e9, size_mb / wall,
                         max(peaks[number]) / 1024, awk_wall, wall / awk_wall))

    print(f"{'binary':>6} {'samples':>9} {'wall ms':>9} {'ns/sample':>10} {'MB/s':>8} "
          f"{'peak RSS MB':>12} {'awk ms':>9} {'run/awk':>8}")
    for number, samples, wall, ns, mbs, rss, awk_wall, ratio in rows:
        print(f"{number:>6} {samples:>9} {wall * 1e3:>9.1f} {ns:>10.1f} {mbs:>8.1f} {rss:>12.2f} "
              f"{awk_wall * 1e3:>9.1f} {ratio:>8.2f}")
    for number, binary in enumerate(binaries):
        print(f"binary {number}: {binary}")
    print(f"(median of {args.repeat} runs each, the binaries taking turns)")


if __name__ == "__main__":
    main()
