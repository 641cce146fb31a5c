#!/usr/bin/env python3
"""Times pointingProbeBatch over an archive of 1000 gzip-compressed logs of
10,000 samples each (figures off), against its floor.

Run from the repository's top folder after a release build:
    bench/batch.py [--logs 1000] [--samples 10000] [--repeat 3]
    bench/batch.py --batch OLD/pointingProbeBatch build/release/pointingProbeBatch

The floor is the work no batch can avoid, spread over every core: one zcat
of every log, plus ten runs of the program on a plain log of a million
samples (as many samples as the archive holds), divided by the cores.

The archive is made once and kept under build/batch-bench (a few distinct
logs, copied under distinct names in nested folders: generating a thousand
distinct logs would take longer than the batch, and links to one file would
be one log). Each repetition starts from an empty output folder.

With --batch, the batch binaries given (each with its pointingRecoveryProbe
beside it) are timed side by side: within each repetition every binary runs
once, in turn, so that a machine shared with other work slows them alike;
the medians are printed, with each one's ratio to the floor. Otherwise,
beside the batch's wall time it measures:
  - the same runs done by one worker process, one log after the other,
    without GNU parallel: the cost of the work itself;
  - GNU parallel running `true` for the same jobs: the engine's own cost;
  - a batch run again over complete runs: gathering the results alone;
  - the floor, as above, and the batch's ratio to it.
The gzip libraries the batch could decompress with are compared by
bench/gzip_libraries.py.
"""
import argparse
import concurrent.futures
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
LARGEST_GROUP = 64  # as the batch groups logs into jobs
JOBS_PER_SLOT = 4


def prepare_archive(folder, logs, samples):
    archive = os.path.join(folder, f"archive-copies-{logs}x{samples}")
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
        shutil.copy(os.path.join(seeds, f"{i % DISTINCT_LOGS}.dat.gz"), night)
    os.rename(building, archive)
    return archive


def timed(command, **options):
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **options)
    return time.monotonic() - start


def floor_time(archive, program, work, samples):
    """One zcat of every log, plus ten runs of the program on a plain log of
    as many samples as the archive holds, divided by the cores."""
    logs = sorted(os.path.join(folder, name) for folder, _, names in os.walk(archive)
                  for name in names)
    start = time.monotonic()
    subprocess.run(["zcat"] + logs, check=True, stdout=subprocess.DEVNULL)
    unpacking = time.monotonic() - start

    big = os.path.join(work, f"plain-{samples}.dat")
    if not os.path.exists(big):
        subprocess.run([sys.executable, GENERATOR, "--samples", str(samples), "--seed", "1",
                        "--output", big], check=True)
    run_folder = os.path.join(work, "floor-run")
    shutil.rmtree(run_folder, ignore_errors=True)
    os.makedirs(run_folder)
    os.symlink(big, os.path.join(run_folder, "plain.dat"))
    start = time.monotonic()
    for _ in range(10):
        subprocess.run([program, "./plain.dat"], cwd=run_folder, check=True,
                       stdout=subprocess.DEVNULL)
    analysing = time.monotonic() - start
    return (unpacking + analysing) / (os.cpu_count() or 1)


def program_beside(batch):
    return os.path.join(os.path.dirname(os.path.abspath(batch)), "pointingRecoveryProbe")


def side_by_side(batches, archive, work, options):
    times = {batch: [] for batch in batches}
    floors = []
    for repetition in range(options.repeat):
        # The order turns each time, so that no binary always goes first.
        turn = batches[repetition % len(batches):] + batches[:repetition % len(batches)]
        for batch in turn:
            output = os.path.join(work, "out-side-by-side")
            shutil.rmtree(output, ignore_errors=True)
            times[batch].append(timed([batch, "-o", output, archive]))
        floors.append(floor_time(archive, program_beside(batches[-1]), work,
                                 options.logs * options.samples // 10))
    floor = statistics.median(floors)
    print(f"{options.logs} gzip-compressed logs of {options.samples} samples, "
          f"{os.cpu_count()} cores, figures off, {options.repeat} alternating repetitions")
    print(f"  floor (one zcat of every log and ten runs of the program on a plain log of "
          f"{options.logs * options.samples // 10} samples, over the cores): "
          f"median {floor:6.2f} s")
    for batch in batches:
        median = statistics.median(times[batch])
        print(f"  {batch}: median {median:6.2f} s ({1000 * median / options.logs:.1f} ms per log, "
              f"{median / floor:.2f} x the floor; runs: "
              + ", ".join(f"{t:.2f}" for t in times[batch]) + ")")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--logs", type=int, default=1000)
    parser.add_argument("--samples", type=int, default=10000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--batch", nargs="+", metavar="BINARY",
                        help="time these batch binaries side by side")
    options = parser.parse_args()
    for batch in options.batch or [BATCH]:
        if not os.access(batch, os.X_OK):
            sys.exit(f"{batch} is missing: build the release preset first")

    work = os.path.join(TOP, "build", "batch-bench")
    archive = prepare_archive(work, options.logs, options.samples)
    if options.batch:
        side_by_side([os.path.abspath(batch) for batch in options.batch], archive, work, options)
        return
    output = os.path.join(work, "out")

    batch_times = []
    for _ in range(options.repeat):
        shutil.rmtree(output, ignore_errors=True)
        batch_times.append(timed([BATCH, "-o", output, archive]))
    gathering = timed([BATCH, "-o", output, archive])

    shutil.rmtree(os.path.join(output, "runs"))
    os.makedirs(os.path.join(output, "runs"))
    numbers = [str(n) for n in range(1, options.logs + 1)]
    serial = timed([BATCH, "--worker", "plan"] + numbers, cwd=output)

    cores = os.cpu_count() or 1
    jobs = cores * JOBS_PER_SLOT
    group = min(max((options.logs + jobs - 1) // jobs, 1), LARGEST_GROUP)
    engine = timed(["parallel", "--will-cite", "-N", str(group), "true"],
                   input="\n".join(numbers).encode())

    floor = floor_time(archive, program_beside(BATCH), work, options.logs * options.samples // 10)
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
    print(f"  floor, one zcat of every log and ten runs of the program over {cores} cores: "
          f"{floor:.2f} s; the batch takes {batch / floor:.2f} x the floor")


if __name__ == "__main__":
    main()
