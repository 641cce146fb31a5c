#!/usr/bin/env python3
"""Times the season in time gathered at the scale of a large archive: a year
of weather rows (one a minute) read, 100,000 logs of 40 antennas with a
million switches dated, matched to their weather and binned by wind, every
log charted, and season.csv, changes.csv and wind.csv written.

Run from the repository's top folder:
    bench/season.py
It builds the bench preset's season_gather_bench first.
"""
import os
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    subprocess.run(["cmake", "--preset", "bench"], cwd=TOP, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "bench", "--target", "season_gather_bench"],
                   cwd=TOP, check=True, stdout=subprocess.DEVNULL)
    bench = os.path.join(TOP, "build", "bench", "bench", "season_gather_bench")
    return subprocess.run([bench], check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
