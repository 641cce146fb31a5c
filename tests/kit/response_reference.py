"""How each switch of a finished run answered its step, and the spectrum of
the run's dwells, worked out again from the run's files alone (the report
and the plot data) with numpy and scipy, none of the kit's code, as a reader
of the manual pages would. The whole-run tests of both commands check their
switches.csv, spectrum.csv and band figures against it."""
import math
import os

import numpy as np
from scipy import signal

import settling_reference

NEW_POSITION = "new position commanded"
N = 64


def nine(value):
    """A computed value as the tables write it: rounded to 9 significant
    digits, then as a plain decimal in the fewest digits that read back as
    the rounded value (no exponent, no trailing ".0")."""
    if value is None:
        return ""
    return np.format_float_positional(float(f"{value:.9g}"), unique=True, trim="-")


def number(field):
    field = field.strip()
    return None if field.startswith("*") else float(field)


def read_plot_data(path):
    """Every sample as (time in ms, azimuth error, elevation error, switch
    line?), errors None where printed as asterisks."""
    samples = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            samples.append((settling_reference.milliseconds(line[0:10]), number(line[10:22]),
                            number(line[22:34]), line[49:].rstrip("\n") == NEW_POSITION))
    return samples


def switch_lines(plot, switches):
    """The index of each measured switch's own line: the first line labelled
    as commanded at its time after the last one's."""
    lines, start = [], 0
    for s in switches:
        t0 = settling_reference.milliseconds(s["time"])
        index = next(i for i in range(start, len(plot)) if plot[i][3] and plot[i][0] == t0)
        lines.append(index)
        start = index + 1
    return lines


def step_fields(plot, index, window):
    """The eight step columns of the switch whose own line is plot[index]."""
    t0 = plot[index][0]
    step = []
    for t, az, el, _ in plot[index:]:
        if t > t0 + window:
            break
        if az is not None and el is not None:
            step.append((t, az, el))
    if not step or step[0][0] != t0 or plot[index][1] is None or plot[index][2] is None:
        return [""] * 8
    azimuth = abs(step[0][1]) >= abs(step[0][2])
    error = [a if azimuth else e for _, a, e in step]
    sign = -1.0 if error[0] < 0 else 1.0
    u = [sign * x for x in error]
    times = [t for t, _, _ in step]
    dead = next((t - t0 for t, v in zip(times, u) if t > t0 and v <= 0.99 * u[0]), None)
    rates = [(u[i - 1] - u[i]) / ((times[i] - times[i - 1]) / 1000.0) / 3600
             for i in range(1, len(u)) if times[i] > times[i - 1]]
    deepest = max(range(len(u)), key=lambda i: (-u[i], -i))
    overshoot = max(0.0, -u[deepest])
    percent = 100 * overshoot / u[0] if u[0] != 0 else None
    zeta = None
    if u[0] > 0 and 0 < overshoot / u[0] < 1:
        log = math.log(overshoot / u[0])
        zeta = -log / math.sqrt(math.pi * math.pi + log * log)
    return ["azimuth" if azimuth else "elevation", nine(u[0]),
            settling_reference.seconds(dead), nine(max(rates) if rates else None),
            nine(overshoot), nine(percent),
            settling_reference.seconds(times[deepest] - t0 if overshoot > 0 else None),
            nine(zeta)]


def run_of(run_folder, report_name):
    antenna, switches = settling_reference.read_report(os.path.join(run_folder, report_name))
    plot = read_plot_data(os.path.join(run_folder, "pointingProbePlot.dat"))
    window = 4300 if antenna.startswith("OBX") else 4000
    return plot, switch_lines(plot, switches), window


def step_rows(run_folder, report_name):
    """The step columns of each row of switches.csv, in order."""
    plot, lines, window = run_of(run_folder, report_name)
    return [step_fields(plot, index, window) for index in lines]


def spectrum(run_folder, report_name):
    """(segments, frequencies, azimuth PSD, elevation PSD) of the run's
    dwells, by scipy's Welch; the arrays are None without a segment."""
    plot, lines, window = run_of(run_folder, report_name)
    times = np.array([t for t, _, _, _ in plot], dtype=float)
    fs = 1000 / np.median(np.diff(times)) if len(times) > 1 else None
    segments, az_sum, el_sum, frequencies = 0, None, None, None
    for index in lines:
        t0 = plot[index][0]
        dwell = []
        for t, az, el, labelled in plot[index + 1:]:
            if labelled:
                break
            if t > t0 + window and az is not None and el is not None:
                dwell.append((az, el))
        if len(dwell) < N:
            continue
        count = (len(dwell) - N) // (N // 2) + 1
        psd = []
        for axis in (0, 1):
            frequencies, p = signal.welch(np.array([d[axis] for d in dwell]), fs, window="hann",
                                          nperseg=N, noverlap=N // 2, detrend="constant",
                                          scaling="density")
            psd.append(p * count)
        az_sum = psd[0] if az_sum is None else az_sum + psd[0]
        el_sum = psd[1] if el_sum is None else el_sum + psd[1]
        segments += count
    if segments == 0:
        return 0, None, None, None
    return segments, frequencies, az_sum / segments, el_sum / segments


def bands(run_folder, report_name):
    """(segments, RMS below 1 Hz, RMS from 1 Hz, peak frequency), None for
    the figures without a segment."""
    segments, f, az, el = spectrum(run_folder, report_name)
    if segments == 0:
        return 0, None, None, None
    p = az + el
    df = f[1]
    below = math.sqrt(sum(p[k] * df for k in range(1, len(f)) if f[k] < 1))
    above = math.sqrt(sum(p[k] * df for k in range(1, len(f)) if f[k] >= 1))
    return segments, below, above, float(f[1 + int(np.argmax(p[1:]))])


def check_spectrum(test, run_folder, report_name, csv_rows, band_row):
    """Checks a spectrum.csv's rows (without header) and a band row, as
    read, against the reference: frequencies exactly, densities within
    rounding of the largest (FFTW and scipy sum in other orders)."""
    segments, f, az, el = spectrum(run_folder, report_name)
    if segments == 0:
        test.assertEqual(csv_rows, [])
        test.assertEqual(band_row, ["0", "", "", ""])
        return
    test.assertEqual([row[0] for row in csv_rows], [nine(x) for x in f])
    for column, reference in ((1, az), (2, el)):
        got = np.array([float(row[column]) for row in csv_rows])
        np.testing.assert_allclose(got, reference, rtol=1e-8, atol=1e-10 * max(reference.max(), 1e-30))
    want = bands(run_folder, report_name)
    test.assertEqual(band_row[0], str(want[0]))
    for field, value in zip(band_row[1:3], want[1:3]):
        test.assertAlmostEqual(float(field), value, delta=1e-8 * max(value, 1e-12))
    test.assertEqual(band_row[3], nine(want[3]))


def switch_rows(run_folder, report_name, band=3.0):
    """The whole rows switches.csv must hold: how each switch settled, then
    how it answered its step."""
    return [settled + step for settled, step in
            zip(settling_reference.switch_rows(run_folder, report_name, band),
                step_rows(run_folder, report_name))]


def check_spectrum_files(test, folder, run_folder, report_name):
    """Checks spectrum.csv and spectrum-bands.csv in `folder` against the
    run in `run_folder`."""
    import csv
    with open(os.path.join(folder, "spectrum.csv"), newline="") as f:
        rows = list(csv.reader(f))
    test.assertEqual(rows[0], ["frequency_hz", "azimuth_psd_arcsec2_per_hz",
                               "elevation_psd_arcsec2_per_hz"])
    with open(os.path.join(folder, "spectrum-bands.csv"), newline="") as f:
        band_rows = list(csv.reader(f))
    test.assertEqual(band_rows[0], ["dwell_segments", "rms_below_1hz_arcsec",
                                    "rms_from_1hz_arcsec", "peak_frequency_hz"])
    test.assertEqual(len(band_rows), 2)
    check_spectrum(test, run_folder, report_name, rows[1:], band_rows[1])
