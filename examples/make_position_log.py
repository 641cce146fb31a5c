#!/usr/bin/env python3
"""Write an example position log for pointingRecoveryProbe.

The log imitates an antenna that tracks a slowly moving sky position and is
commanded back and forth between an ON and an OFF position 1.5 degrees apart
in azimuth (measured on the sky), with a sample every 0.048 s.  After every
switch the actual position follows the commanded one: a slew at limited speed,
a damped overshoot when the servo captures the new position, a small residual
ringing and measurement noise of a few tenths of an arcsecond.  Some switches
are made to fail: a slow creep that leaves more than 3 arcsec of error at
1.5 s, a ringing that is small at 1.5 s but swings beyond 3 arcsec within the
next half second, or a wind-like jitter of about 1 arcsec that spoils the
0.6 arcsec RMS over the window from 2 s to 4 s.  The antenna dwells about 13 s
on ON and about 11 s on OFF.

Every record reads

    YYYY-MM-DDThh:mm:ss.sss  cmdAz  cmdEl  refraction  flag  actAz  actEl

with angles in degrees to six decimals; the refraction term (degrees) and the
servo flag (1 while the antenna is more than 10 arcsec off the commanded
position) are there for realism only.  The first two lines are a title and a
column heading.

The output is a pure function of the options: the same options give the same
bytes.  Switch parameters and measurement noise come from two separate random
streams, so a longer log begins with exactly the records of a shorter one made
with the same seed and start.
"""

import argparse
import datetime
import math
import random
import sys

SAMPLE_MS = 48                 # one sample every 0.048 s
SWITCH_DEG = 1.5               # ON-OFF distance on the sky
SWITCH_ARCSEC = SWITCH_DEG * 3600.0
LEAD_SAMPLES = 105             # tracking ON before the first switch (5.04 s)
ON_DWELL_S = 13.0              # time spent on ON before switching to OFF
OFF_DWELL_S = 11.0             # time spent on OFF before switching back to ON
DWELL_SPREAD_S = 0.4           # dwells vary by up to this much either way
TRACK_PERIOD_S = 86164.0       # one sidereal day
TRANSIENT_S = 8.0              # after this the switch transients are negligible
MOVING_ARCSEC = 10.0           # servo flag threshold
NOISE_AZ_ARCSEC = 0.15
NOISE_EL_ARCSEC = 0.12
DEG = math.pi / 180.0

# Share of switches of each kind; the rest settle normally.
SLOW_SHARE = 0.12
JITTER_SHARE = 0.15
RINGING_SHARE = 0.08
SETTLE_SAMPLE_S = 32 * SAMPLE_MS / 1000.0   # first sample at or after 1.5 s


def parse_start(text):
    try:
        clock = datetime.datetime.strptime(text, "%H:%M:%S")
    except ValueError:
        raise argparse.ArgumentTypeError("expected HH:MM:SS, got %r" % text)
    return (clock.hour * 3600 + clock.minute * 60 + clock.second) * 1000


def parse_date(text):
    try:
        return datetime.date.fromisoformat(text)
    except ValueError:
        raise argparse.ArgumentTypeError("expected YYYY-MM-DD, got %r" % text)


def positive_int(text):
    value = int(text)
    if value < 1:
        raise argparse.ArgumentTypeError("must be at least 1")
    return value


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        description="Write an example position log (ON/OFF switching "
                    "1.5 deg apart, one sample every 0.048 s).")
    parser.add_argument("--samples", type=positive_int, default=10000,
                        help="number of position records (default 10000, "
                             "about 40 switches)")
    parser.add_argument("--seed", type=int, default=2,
                        help="random seed (default 2)")
    parser.add_argument("--start", type=parse_start, default="12:00:00",
                        metavar="HH:MM:SS",
                        help="time of day of the first record (default 12:00:00)")
    parser.add_argument("--date", type=parse_date, default="2024-03-14",
                        metavar="YYYY-MM-DD",
                        help="date of the first record (default 2024-03-14)")
    parser.add_argument("--azimuth", type=float, default=225.0,
                        help="mean azimuth of the ON position in degrees "
                             "(default 225)")
    parser.add_argument("--elevation", type=float, default=30.0,
                        help="mean elevation of the ON position in degrees, "
                             "25 to 65 (default 30)")
    parser.add_argument("--slow-share", type=float, default=SLOW_SHARE, metavar="FRACTION",
                        help="share of switches that settle slowly, 0 to 0.65 "
                             "(default %.2f): a worn servo has more" % SLOW_SHARE)
    parser.add_argument("--time-only", action="store_true",
                        help="stamp records hh:mm:ss.sss, without their date")
    parser.add_argument("--output", default="-", metavar="FILE",
                        help="file to write (default: standard output)")
    args = parser.parse_args(argv)
    if not 25.0 <= args.elevation <= 65.0:
        parser.error("--elevation must lie between 25 and 65 degrees")
    if not 0.0 <= args.slow_share <= 0.65:
        parser.error("--slow-share must lie between 0 and 0.65")
    if not 45.0 <= args.azimuth <= 315.0:
        parser.error("--azimuth must lie between 45 and 315 degrees")
    return args


class Switch:
    """How the antenna moves after one commanded switch.

    All errors are actual minus commanded, in arcsec on the sky.  `sign` is +1
    for a switch towards larger azimuth (ON to OFF) and -1 back.
    """

    def __init__(self, rng, sign, slow_share=SLOW_SHARE):
        self.sign = sign
        # Slew at limited speed until the servo captures the target ...
        self.speed = rng.uniform(2.8, 3.2) * 3600.0          # arcsec/s
        self.capture = rng.uniform(250.0, 350.0)              # arcsec left
        self.t_capture = (SWITCH_ARCSEC - self.capture) / self.speed
        # ... then a damped oscillation that starts with the slew speed.
        self.tau = rng.uniform(0.11, 0.13)
        self.omega = 2.0 * math.pi * rng.uniform(0.9, 1.2)
        self.sine = (self.capture / self.tau - self.speed) / self.omega
        self.cross = rng.uniform(-0.03, 0.03)                 # share seen in El
        # Residual ringing, given by its size at 1.5 s.
        self.ring_at_settle = rng.uniform(0.2, 1.2)
        self.ring_tau = rng.uniform(0.4, 0.7)
        self.ring_omega = 2.0 * math.pi * rng.uniform(1.5, 2.5)
        self.ring_phase = rng.uniform(0.0, 2.0 * math.pi)
        self.ring_el = rng.uniform(-0.5, 0.5)
        # A small pointing bias for this dwell.
        self.bias_az = rng.uniform(-0.3, 0.3)
        self.bias_el = rng.uniform(-0.3, 0.3)

        kind = rng.random()
        self.kind = "good"
        self.creep_at_settle = 0.0
        self.jitter = None
        if kind < slow_share:
            # Slow settling: a creep that is still 3.6 to 7 arcsec at 1.5 s.
            self.kind = "slow"
            self.creep_at_settle = rng.uniform(3.6, 7.0)
            self.creep_tau = rng.uniform(0.5, 1.0)
            self.creep_el = rng.uniform(-0.3, 0.3)
        elif kind < slow_share + RINGING_SHARE:
            # Ringing: a stronger oscillation that passes through zero near
            # 1.5 s, swings beyond 3 arcsec shortly after and then dies out.
            self.kind = "ringing"
            self.ring_at_settle = rng.uniform(4.5, 6.0)
            self.ring_tau = rng.uniform(0.25, 0.35)
            self.ring_omega = 2.0 * math.pi * rng.uniform(1.8, 2.2)
            self.ring_phase = (-self.ring_omega * SETTLE_SAMPLE_S
                               + rng.uniform(-0.3, 0.3))
        elif kind < slow_share + RINGING_SHARE + JITTER_SHARE:
            # Jitter: two sines of about 1 arcsec that last the whole dwell.
            self.kind = "jitter"
            self.jitter = (
                rng.uniform(0.9, 1.3), 2.0 * math.pi * rng.uniform(2.5, 4.0),
                rng.uniform(0.0, 2.0 * math.pi),
                rng.uniform(0.3, 0.6), 2.0 * math.pi * rng.uniform(5.0, 7.0),
                rng.uniform(0.0, 2.0 * math.pi),
                rng.uniform(0.2, 0.5))                        # share seen in El

    def error(self, t):
        """(az, el) error in arcsec at t seconds after the switch."""
        az = self.bias_az
        el = self.bias_el
        if t < TRANSIENT_S:
            if t < self.t_capture:
                left = SWITCH_ARCSEC - self.speed * t
            else:
                u = t - self.t_capture
                left = math.exp(-u / self.tau) * (
                    self.capture * math.cos(self.omega * u)
                    + self.sine * math.sin(self.omega * u))
                ring = (self.ring_at_settle
                        * math.exp((1.5 - t) / self.ring_tau)
                        * math.sin(self.ring_omega * t + self.ring_phase)
                        * (1.0 - math.exp(-u / 0.15)))
                az += ring
                el += self.ring_el * ring
            # The antenna lags behind: actual minus commanded is -left.  The
            # elevation axis is disturbed while the azimuth axis moves.
            az -= self.sign * left
            el -= self.sign * self.cross * 4.0 * left * (1.0 - left / SWITCH_ARCSEC)
            if self.creep_at_settle:
                creep = (self.creep_at_settle
                         * math.exp((1.5 - t) / self.creep_tau)
                         * (1.0 - math.exp(-t / 0.1)))
                az -= self.sign * creep
                el += self.creep_el * creep
        if self.jitter is not None:
            a1, w1, p1, a2, w2, p2, share = self.jitter
            wobble = a1 * math.sin(w1 * t + p1) + a2 * math.sin(w2 * t + p2)
            az += wobble
            el += share * wobble
        return az, el


class Settled:
    """The antenna before the first switch: tracking ON, no transient."""

    kind = "start"

    def __init__(self, rng):
        self.bias_az = rng.uniform(-0.3, 0.3)
        self.bias_el = rng.uniform(-0.3, 0.3)

    def error(self, t):
        return self.bias_az, self.bias_el


def refraction_deg(elevation):
    """Bennett's formula for the mean atmospheric refraction, in degrees."""
    return 1.0 / math.tan((elevation + 7.31 / (elevation + 4.4)) * DEG) / 60.0


def dwell_samples(rng, dwell_s):
    dwell = dwell_s + rng.uniform(-DWELL_SPREAD_S, DWELL_SPREAD_S)
    return int(round(dwell * 1000.0 / SAMPLE_MS))


def write_log(args, out):
    switches = random.Random(args.seed)
    noise = random.Random(args.seed * 7919 + 104729)
    gauss = noise.gauss

    start_ms = args.start
    out.write("Antenna position log: ON/OFF switching %.1f deg in azimuth, "
              "sample interval %.3f s, start %sT%02d:%02d:%02d, seed %d\n"
              % (SWITCH_DEG, SAMPLE_MS / 1000.0, args.date.isoformat(),
                 start_ms // 3600000, start_ms // 60000 % 60,
                 start_ms // 1000 % 60, args.seed))
    out.write("# UTC date and time        cmd Az (deg) cmd El (deg)  refr (deg)"
              " fl act Az (deg) act El (deg)\n")

    record = "%s%03d %11.6f %10.6f %9.6f %2d %11.6f %10.6f\n"
    chunk = []
    prefix_second = None
    prefix = ""
    refraction_minute = None
    refraction = 0.0

    phase_rate = 2.0 * math.pi / TRACK_PERIOD_S
    az_phase = switches.uniform(0.0, 2.0 * math.pi)
    el_phase = switches.uniform(0.0, 2.0 * math.pi)
    az_start = math.sin(az_phase)
    el_start = math.sin(el_phase)
    az_swing = 20.0
    el_swing = 10.0

    motion = Settled(switches)
    at_off = False
    next_switch = LEAD_SAMPLES
    switch_sample = 0

    for i in range(args.samples):
        if i == next_switch:
            at_off = not at_off
            motion = Switch(switches, 1 if at_off else -1, args.slow_share)
            switch_sample = i
            next_switch = i + dwell_samples(
                switches, OFF_DWELL_S if at_off else ON_DWELL_S)

        elapsed = i * SAMPLE_MS / 1000.0
        cmd_el = args.elevation + el_swing * (
            math.sin(phase_rate * elapsed + el_phase) - el_start)
        cos_el = math.cos(cmd_el * DEG)
        cmd_az = args.azimuth + az_swing * (
            math.sin(phase_rate * elapsed + az_phase) - az_start)
        if at_off:
            cmd_az += SWITCH_DEG / cos_el

        err_az, err_el = motion.error((i - switch_sample) * SAMPLE_MS / 1000.0)
        err_az += gauss(0.0, NOISE_AZ_ARCSEC)
        err_el += gauss(0.0, NOISE_EL_ARCSEC)
        act_el = cmd_el + err_el / 3600.0
        act_az = cmd_az + err_az / 3600.0 / cos_el
        moving = 1 if err_az * err_az + err_el * err_el > MOVING_ARCSEC ** 2 else 0

        ms = start_ms + i * SAMPLE_MS
        second = ms // 1000
        if second != prefix_second:
            prefix_second = second
            day, clock = divmod(second, 86400)
            date = args.date + datetime.timedelta(days=day)
            if args.time_only:
                prefix = "%02d:%02d:%02d." % (clock // 3600, clock // 60 % 60, clock % 60)
            else:
                prefix = "%sT%02d:%02d:%02d." % (
                    date.isoformat(), clock // 3600, clock // 60 % 60, clock % 60)
            if second // 60 != refraction_minute:
                refraction_minute = second // 60
                refraction = refraction_deg(cmd_el)

        chunk.append(record % (prefix, ms % 1000, cmd_az, cmd_el, refraction,
                               moving, act_az, act_el))
        if len(chunk) >= 8192:
            out.write("".join(chunk))
            chunk.clear()
    out.write("".join(chunk))


def main(argv=None):
    args = parse_arguments(argv)
    if args.output == "-":
        out = open(sys.stdout.fileno(), "w", encoding="ascii", newline="\n",
                   closefd=False)
    else:
        out = open(args.output, "w", encoding="ascii", newline="\n")
    with out:
        write_log(args, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
