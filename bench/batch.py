#!/usr/bin/env python3
"""Times pointingProbeBatch over an archive of 1000 gzip-compressed logs of
10,000 samples each (figures off), and tells how much of it is GNU parallel's.

Run from the repository's top folder after a release build:
    bench/batch.py [--logs 1000] [--samples 10000] [--repeat 3]

The archive is made once and kept under build/batch-bench (a few distinct
logs, linked under distinct names in nested folders: generating a thousand
distinct logs would take longer than the batch). Each repetition starts
from an empty output folder. Beside the batch's wall time it measures:
  - the same runs done by one worker process, one log after the other,
    without GNU parallel: the cost of the work itself;
  - GNU parallel running `true` for the same jobs (the same groups of logs):
    the engine's own cost, which is its share of the batch;
  - a batch run again over complete runs: gathering the results alone.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BATCH = os.path.join(TOP, "build", "release", "pointingProbeBatch")
GENERATOR = os.path.join(TOP, "examples", "make_position_log.py")
DISTINCT_LOGS = 4
LOGS_PER_FOLDER = 100
LARGEST_GROUP = 32  # as the batch groups logs into jobs
JOBS_PER_SLOT = 4


def prepare_archive(folder, logs, samples):
    archive = os.path.join(folder, f"archive-{logs}x{samples}")
    if os.path.isdir(archive):
        return archive
    seeds = os.path.join(folder, f"seeds-{samples}")
    os.makedirs(seeds, exist_ok=True)
    for seed in range(DISTINCT_LOGS):
        plain = os.path.join(seeds, f"{seed}.dat")
        if not os.path.exists(plain + ".gz"):
            subprocess.run([sys.executable, GENERATOR, "--samples", str(samples), "--seed",
                            str(seed + 1), "--output", plain], check=True)
            subprocess.run(["gzip", "-f", plain], check=True)
    building = archive + ".part"
    shutil.rmtree(building, ignore_errors=True)
    for i in range(logs):
        night = os.path.join(building, f"month{i // LOGS_PER_FOLDER:02d}", f"night{i:04d}.dat.gz")
        os.makedirs(os.path.dirname(night), exist_ok=True)
        os.link(os.path.join(seeds, f"{i % DISTINCT_LOGS}.dat.gz"), night)
    os.rename(building, archive)
    return archive


def timed(command, **options):
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **options)
    return time.monotonic() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--logs", type=int, default=1000)
    parser.add_argument("--samples", type=int, default=10000)
    parser.add_argument("--repeat", type=int, default=3)
    options = parser.parse_args()
    if not os.access(BATCH, os.X_OK):
        sys.exit(f"{BATCH} is missing: build the release preset first")

    work = os.path.join(TOP, "build", "batch-bench")
    archive = prepare_archive(work, options.logs, options.samples)
    output = os.path.join(work, "out")

    batch_times = []
    for _ in range(options.repeat):
        shutil.rmtree(output, ignore_errors=True)
        batch_times.append(timed([BATCH, "-o", output, archive]))
    gathering = timed([BATCH, "-o", output, archive])

    shutil.rmtree(os.path.join(output, "runs"))
    os.makedirs(os.path.join(output, "runs"))
    numbers = [str(n) for n in range(1, options.logs + 1)]
    serial = timed([BATCH, "--worker", os.path.join(output, "plan")] + numbers)

    cores = os.cpu_count() or 1
    jobs = cores * JOBS_PER_SLOT
    group = min(max((options.logs + jobs - 1) // jobs, 1), LARGEST_GROUP)
    engine = timed(["parallel", "--will-cite", "-N", str(group), "true"],
                   input="\n".join(numbers).encode())

    batch = statistics.median(batch_times)
    print(f"{options.logs} gzip-compressed logs of {options.samples} samples, {cores} cores, "
          f"figures off")
    print(f"  batch, wall time (median of {options.repeat}): {batch:6.2f} s "
          f"({1000 * batch / options.logs:.1f} ms per log; runs: "
          + ", ".join(f"{t:.2f}" for t in batch_times) + ")")
    print(f"  the same runs, one worker, no GNU parallel:   {serial:6.2f} s "
          f"({1000 * serial / options.logs:.1f} ms per log on one core)")
    print(f"  GNU parallel running `true` for the same {-(-options.logs // group)} jobs of "
          f"{group} logs: {engine:.2f} s = {100 * engine / batch:.1f} % of the batch")
    print(f"  gathering alone (every run complete):         {gathering:6.2f} s")


if __name__ == "__main__":
    main()
