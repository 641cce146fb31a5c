#!/usr/bin/env python3
"""Write a season of position logs for pointingProbeBatch, with the site's
weather.

Three antennas observe one short log a night.  dish-1's logs carry their
date in their records; dish-2's are time-only, one folder a night; dish-3's
are time-only with the date in their names.  From a known night on, dish-1's
servo is worn: many more of its switches settle slowly.  One of dish-1's
nights starts just before midnight.  weather.csv holds a row every ten
minutes, in no particular order, with a few gaps in the wind speed and one
night (the eleventh) when the station was down.

    FOLDER/antennas/dish-1/night-YYYY-MM-DD.dat
    FOLDER/antennas/dish-2/YYYY-MM-DD/position.dat
    FOLDER/antennas/dish-3/dish-3_YYYYMMDD.dat
    FOLDER/weather.csv

Standard library only; the same options write the same bytes.
"""
import argparse
import datetime
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_position_log  # noqa: E402  (the generator beside this file)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="where the season goes (made when missing)")
    parser.add_argument("--nights", type=int, default=30, help="nights (default 30)")
    parser.add_argument("--first-night", default="2026-03-01", metavar="YYYY-MM-DD",
                        help="the first night (default 2026-03-01)")
    parser.add_argument("--slow-from", type=int, default=22, metavar="NIGHT",
                        help="the night, counted from 0, from which dish-1 settles slowly "
                             "(default 22; at least --nights: never)")
    parser.add_argument("--samples", type=int, default=4000,
                        help="samples per log (default 4000, about 16 switches)")
    parser.add_argument("--seed", type=int, default=26, help="random seed (default 26)")
    args = parser.parse_args(argv)
    args.first_night = datetime.date.fromisoformat(args.first_night)
    return args


def log_path(folder, antenna, night):
    if antenna == 1:
        return os.path.join(folder, "antennas", "dish-1", f"night-{night.isoformat()}.dat")
    if antenna == 2:
        return os.path.join(folder, "antennas", "dish-2", night.isoformat(), "position.dat")
    return os.path.join(folder, "antennas", "dish-3", f"dish-3_{night:%Y%m%d}.dat")


def write_logs(args, rng):
    """Writes every log; gives the nights' start times, in seconds of each night."""
    starts = {}
    for i in range(args.nights):
        night = args.first_night + datetime.timedelta(days=i)
        for antenna in (1, 2, 3):
            start = rng.randrange(20 * 3600, 23 * 3600, 60)
            if antenna == 1 and i == 3:
                start = 23 * 3600 + 58 * 60  # across midnight
            slow = 0.55 if antenna == 1 and i >= args.slow_from else 0.12
            path = log_path(args.folder, antenna, night)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            options = ["--samples", str(args.samples), "--seed", str(rng.randrange(1 << 30)),
                       "--start", "%02d:%02d:00" % (start // 3600, start // 60 % 60),
                       "--date", night.isoformat(), "--slow-share", str(slow),
                       "--azimuth", str(rng.randrange(60, 300)),
                       "--elevation", str(rng.randrange(30, 60)), "--output", path]
            if antenna != 1:
                options.append("--time-only")
            make_position_log.main(options)
            starts[(antenna, i)] = start
    return starts


def write_weather(args, rng):
    """A row every ten minutes over the season, shuffled, with gaps."""
    rows = []
    wind = 4.0
    moment = datetime.datetime.combine(args.first_night, datetime.time(18, 0))
    end = moment + datetime.timedelta(days=args.nights, hours=12)
    down = moment + datetime.timedelta(days=10)
    while moment < end:
        if down <= moment < down + datetime.timedelta(hours=9):
            moment += datetime.timedelta(minutes=10)
            continue
        wind = min(18.0, max(0.0, wind + rng.gauss(0, 0.8)))
        temperature = 8 + 6 * rng.random()
        text = "" if rng.random() < 0.05 else f"{wind:.1f}"
        rows.append(f"{moment.isoformat()}Z,{text},{temperature:.1f}")
        moment += datetime.timedelta(minutes=10)
    rng.shuffle(rows)
    path = os.path.join(args.folder, "weather.csv")
    with open(path, "w", encoding="ascii", newline="") as f:
        f.write("time,wind_speed_m_s,temperature_c\r\n")
        f.writelines(row + "\r\n" for row in rows)


def main(argv=None):
    args = parse_arguments(argv)
    rng = random.Random(args.seed)
    write_logs(args, rng)
    write_weather(args, rng)
    return 0


if __name__ == "__main__":
    sys.exit(main())
