#!/usr/bin/env python3
"""Times decompressing 1000 gzip-compressed logs of 10,000 samples each in one
process with each gzip library the batch could use (zlib, ISA-L, libdeflate),
and with the kit's own reader, side by side.

Run from the repository's top folder after building the bench preset:
    cmake --preset bench && cmake --build --preset bench --target gzip_libraries_bench
    bench/gzip_libraries.py [--logs 1000] [--samples 10000] [--repeat 5]

The logs are made once, each from its own seed, and kept under
build/gzip-libraries-bench. Every library reads the same files from the page
cache; the files are read once before the timing so that the first library
timed does not pay for the disk.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BENCH = os.path.join(TOP, "build", "bench", "bench", "gzip_libraries_bench")
GENERATOR = os.path.join(TOP, "examples", "make_position_log.py")


def make_log(folder, seed, samples):
    packed = os.path.join(folder, f"log{seed:04d}.dat.gz")
    if os.path.exists(packed):
        return packed
    plain = packed[:-3]
    subprocess.run([sys.executable, GENERATOR, "--samples", str(samples), "--seed", str(seed),
                    "--output", plain], check=True)
    subprocess.run(["gzip", "-f", plain], check=True)
    return packed


def prepare_logs(logs, samples):
    folder = os.path.join(TOP, "build", "gzip-libraries-bench", f"{samples}-samples")
    os.makedirs(folder, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        return list(pool.map(lambda seed: make_log(folder, seed, samples), range(1, logs + 1)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--logs", type=int, default=1000)
    parser.add_argument("--samples", type=int, default=10000)
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--bench", default=BENCH, help="the bench program")
    options = parser.parse_args()
    if not os.access(options.bench, os.X_OK):
        sys.exit(f"{options.bench} is missing: build the bench preset first")
    logs = prepare_logs(options.logs, options.samples)
    print(f"{options.logs} gzip-compressed logs of {options.samples} samples, one process")
    sys.stdout.flush()
    subprocess.run([options.bench, "--repeat", str(options.repeat)] + logs, check=True)


if __name__ == "__main__":
    main()
