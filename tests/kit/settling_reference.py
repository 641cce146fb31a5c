"""How each switch of a finished run settled, worked out again from the run's
files alone, as a reader of the manual pages would: the report, the switch
table and the plot data, with none of the kit's code. The whole-run tests of
both commands check their switches.csv against it, value for value."""
import os


def milliseconds(printed):
    """A time printed with three decimals, in whole milliseconds, exactly."""
    whole, _, fraction = printed.strip().partition(".")
    assert len(fraction) == 3, printed
    return int(whole) * 1000 + int(fraction)


def plain(field):
    """A figure as printed, or empty where the field holds asterisks."""
    field = field.strip()
    return "" if field.startswith("*") else field


def after_equals(line):
    return plain(line[line.rindex("=") + 1:])


def read_report(path):
    """The antenna type and each measured switch's block of a report."""
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    antenna = next(line for line in lines if line.startswith(" Antena type: "))[14:]
    switches = []
    for line in lines:
        if line == "Summary results:":
            break
        if line.startswith("#switch "):
            switches.append({"number": line[8:12], "stay_put_failed": False})
        elif line.startswith("Switch time = "):
            switches[-1]["time"] = line[14:25].strip()
            switches[-1]["step"] = plain(line[50:56])
        elif line.startswith("Azimuth ="):
            switches[-1]["azimuth"] = after_equals(line)
        elif line.startswith("Elevation ="):
            switches[-1]["elevation"] = after_equals(line)
        elif line.startswith("Az position error after"):
            switches[-1]["az_error"] = after_equals(line)
        elif line.startswith("EL position error after"):
            switches[-1]["el_error"] = after_equals(line)
        elif line.startswith("Total Position Error after"):
            switches[-1]["total_error"] = after_equals(line)
        elif line == "3 arcsec test for 0.5 seconds failed :":
            switches[-1]["stay_put_failed"] = True
        elif line.startswith("Az pos RMS for"):
            switches[-1]["az_rms"] = after_equals(line)
        elif line.startswith("EL pos RMS for"):
            switches[-1]["el_rms"] = after_equals(line)
        elif line.startswith("Total position RMS for"):
            switches[-1]["total_rms"] = after_equals(line)
    return antenna, switches


def read_table(path):
    """The switch table's verdicts by the switch number as printed."""
    with open(path, encoding="latin-1") as f:
        rows = f.read().split("\n")[1:]
    return {row[0:4]: (row[18:21] == "y  ", row[39:42] == "y  ") for row in rows if row}


def read_plot_data(path):
    """Every sample as (time in ms, total error as printed)."""
    samples = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            samples.append((milliseconds(line[0:10]), line[34:46].strip()))
    return samples


def seconds(ms):
    return "" if ms is None else f"{ms // 1000}.{ms % 1000:03d}"


def truth(value):
    return "" if value is None else ("TRUE" if value else "FALSE")


def settling(samples, band, cut_short):
    """Entry, settle and half times (ms after the switch) and the largest
    error after the entry, from the switch's samples."""
    errors = [float(e) for _, e in samples]
    entry = next((i for i, e in enumerate(errors) if e <= band), None)
    settle = None
    if errors and errors[-1] <= band and not cut_short:
        settle = len(errors) - 1
        while settle > 0 and errors[settle - 1] <= band:
            settle -= 1
    half = next((i for i, e in enumerate(errors) if e <= errors[0] / 2), None) if errors else None
    later = range(entry + 1, len(errors)) if entry is not None else range(0)
    largest = max(later, key=lambda i: errors[i], default=None)
    at = lambda i: None if i is None else samples[i][0]
    return at(entry), at(settle), at(half), "" if largest is None else samples[largest][1]


def switch_rows(run_folder, report_name, band=3.0):
    """The rows switches.csv must hold for a run folder, as lists of fields."""
    antenna, switches = read_report(os.path.join(run_folder, report_name))
    table = read_table(os.path.join(run_folder, "switch.failures"))
    plot = read_plot_data(os.path.join(run_folder, "pointingProbePlot.dat"))
    window = 4300 if antenna.startswith("OBX") else 4000
    rows = []
    for s in switches:
        t0 = milliseconds(s["time"])
        samples = [(t - t0, e) for t, e in plot if t0 < t <= t0 + window]
        verdicts = table.get(s["number"])
        cut_short = verdicts is None
        entry, settle, half, largest = settling(samples, band, cut_short)
        settled = "total_error" in s
        if verdicts is not None:
            peak, rms = verdicts
        else:
            peak = (float(s["total_error"] or "inf") <= 3.0) if settled else None
            rms = None
        stay_put = False if s["stay_put_failed"] else (
            True if "total_rms" in s or verdicts is not None else None)
        number = int(s["number"])
        rows.append([str(number), s["time"], "odd" if number % 2 else "even", s["step"],
                     s.get("azimuth", ""), s.get("elevation", ""), s.get("az_error", ""),
                     s.get("el_error", ""), s.get("total_error", ""), s.get("az_rms", ""),
                     s.get("el_rms", ""), s.get("total_rms", ""), truth(peak), truth(stay_put),
                     truth(rms), truth(cut_short), seconds(entry), seconds(settle),
                     seconds(half), largest])
    return rows


def percentile(values, p):
    """numpy.percentile's default: linear between the closest ranks, the
    way numpy computes the point between them."""
    values = sorted(values)
    if not values:
        return None
    rank = (len(values) - 1) * (p / 100)
    lower = int(rank)
    if lower + 1 >= len(values):
        return values[-1]
    below, above, t = values[lower], values[lower + 1], rank - lower
    return above - (above - below) * (1 - t) if t >= 0.5 else below + (above - below) * t
