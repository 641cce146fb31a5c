#!/usr/bin/env python3
"""Watch benchmark: how soon pointingProbeWatch prints each switch's line,
and the CPU time it spends per switch, on logs of two lengths.

For each length a log is made with the example generator (cached). All but
its last `--tail` samples are written at once, as a night already under way;
the tail is then written at `--rate` lines a second (2000: a hundred times
the real rate) while the watch follows it. For each switch of the tail, the
latency is the time from the writing of the first sample at or after the end
of its RMS window to its line on the watch's standard output. The CPU time
of the watch and of the program it runs, over the tail, divided by the
tail's switches, is the CPU per switch; with the work per switch
independent of the log's length, it is the same for both lengths.

  bench/watch.py [--watch build/release/pointingProbeWatch]
                 [--samples 10000 1000000] [--tail 6000] [--rate 2000]
"""
import argparse
import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")


def make_log(samples, cache):
    os.makedirs(cache, exist_ok=True)
    path = os.path.join(cache, f"position_{samples}.dat")
    if not os.path.exists(path):
        generator = os.path.join(ROOT, "examples", "make_position_log.py")
        subprocess.run([sys.executable, generator, "--samples", str(samples), "--output",
                        path + ".tmp"], check=True)
        os.rename(path + ".tmp", path)
    return path


def seconds_of_day(line):
    try:
        t = datetime.datetime.fromisoformat(line.split(None, 1)[0].decode())
    except (ValueError, IndexError):
        return None
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def cpu_of(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / TICKS


def children(pid):
    found = []
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/children") as f:
            found += f.read().split()
    return found


def measure(watch, log_path, tail, rate, top):
    with open(log_path, "rb") as f:
        lines = f.readlines()
    head, rest = lines[:-tail], lines[-tail:]
    log = os.path.join(top, "log.dat")
    with open(log, "wb") as f:
        f.writelines(head)
    process = subprocess.Popen([watch, "-o", os.path.join(top, "run"), log],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    printed = {}

    def read():
        for line in process.stdout:
            words = line.split()
            if words[:1] == [b"switch"]:
                printed[int(words[1])] = (time.monotonic(), words[2].decode())

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    # The watch catches up with the night so far first.
    while True:
        time.sleep(0.5)
        before = len(printed)
        time.sleep(1.0)
        if len(printed) == before and before > 0:
            break
    caught_up = len(printed)
    pids = [str(process.pid)] + children(process.pid)
    cpu_before = cpu_of(pids)
    written = []
    start = time.monotonic()
    with open(log, "ab") as f:
        for i, line in enumerate(rest):
            delay = start + i / rate - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            f.write(line)
            f.flush()
            written.append((seconds_of_day(line), time.monotonic()))
    time.sleep(1.5)
    cpu = cpu_of(pids) - cpu_before
    process.send_signal(2)
    process.wait()
    reader.join()
    latencies = []
    for number, (when, clock) in printed.items():
        if number <= caught_up:
            continue
        h, m, s = clock.split(":")
        t0 = int(h) * 3600 + int(m) * 60 + float(s)
        final = next((w for t, w in written if t is not None and t >= t0 + 4.0 - 0.0005), None)
        if final is not None:
            latencies.append(when - final)
    switches = len(printed) - caught_up
    return latencies, cpu / max(switches, 1), switches


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--watch", default=os.path.join(ROOT, "build", "release", "pointingProbeWatch"))
    parser.add_argument("--samples", type=int, nargs="+", default=[10000, 1000000])
    parser.add_argument("--tail", type=int, default=6000)
    parser.add_argument("--rate", type=float, default=2000)
    parser.add_argument("--cache", default=os.path.join(ROOT, "build", "bench-logs"))
    options = parser.parse_args()
    print(f"{'samples':>9} {'switches':>8} {'latency median s':>17} {'latency max s':>14} "
          f"{'CPU per switch ms':>18}")
    for samples in options.samples:
        log = make_log(samples, options.cache)
        with tempfile.TemporaryDirectory() as top:
            latencies, cpu, switches = measure(options.watch, log, min(options.tail, samples - 200),
                                               options.rate, top)
        print(f"{samples:>9} {switches:>8} {statistics.median(latencies):>17.3f} "
              f"{max(latencies):>14.3f} {cpu * 1000:>18.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
