// Every table that the kit writes, written by its own writer and read back
// by the same column definitions, every column of every row; then read by
// pandas and by R with no options, as people read them.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/gather/GatheredSwitches.h"
#include "batch/gather/SettlingGather.h"
#include "batch/gather/SummaryCsv.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/RunSwitches.h"
#include "kit/settling/SwitchesCsv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

namespace fs = std::filesystem;

// Log names as a season may hold them: a comma, quotes, a CR LF, blanks.
const std::string hostileLog = "2024-03/night, \"one\"\r\nnl 'q' $x.dat";
// The part before the first slash differs from that of hostileLog, so the pattern in Season puts
// the two logs in two groups, 2024-03 and 2024-04.
const std::string plainLog = "2024-04/position.dat";

// Three switches as far as the run measured them: whole (every column
// filled), failing its stay-put check, and cut short by the log's end.
struct Switch {
  // The switch as the program reports it: printed texts, with their padding, and its verdicts.
  SwitchRecord record;
  // Figures worked out beside the report, with times in whole milliseconds. The cut switch leaves
  // these at their defaults.
  SwitchMeasures measures;
};

// Builds the same three switches at each call, so a test can call it again and compare with what
// writeRunTables wrote earlier. The vector gets its full size at once, and the references into it
// below stay valid.
std::vector<Switch> switches() {
  std::vector<Switch> all(3);
  Switch& whole = all[0];
  whole.record.number = 1;
  // The errors and RMS values agree with each other: 0.3 and -0.4 give a total of 0.5, and 0.1 and
  // 0.2 give 0.2236. The totals are what the typed figures are later checked against.
  ReportSwitch& r = whole.record.report;
  r.time = Printed::of("  43215.120");
  r.step = Printed::of("  1.50");
  r.settled = true;
  r.azimuth = Printed::of("  225.000");
  r.elevation = Printed::of("   30.000");
  r.azError = Printed::of("  0.3000");
  r.elError = Printed::of(" -0.4000");
  r.totalError = Printed::of("  0.5000");
  r.windowed = true;
  r.azRms = Printed::of("  0.1000");
  r.elRms = Printed::of("  0.2000");
  r.totalRms = Printed::of("  0.2236");
  whole.record.verdicts = SwitchVerdicts{"   1", true, true};
  // The same moment as the printed time, 43215.120 s, in milliseconds. The two are set by hand and
  // must be changed together.
  whole.measures.switchMs = 43215120;
  // The 800 here is the settling time in milliseconds, read back as 0.8 s.
  whole.measures.settling = {500, 800, 300, "2.5000"};
  // The dead time of 40 ms reads back as 0.04 s. The overshoot is given twice, as 12.5 and as its
  // share of the 5400 step, about 0.23 percent, which does not end and so tests the rounding.
  whole.measures.response = {
      StepResponse::Axis::elevation, 5400, 40, 1.25, 12.5, 12.5 / 5400 * 100, 900, 0.7};

  Switch& stayPut = all[1];
  // Starts as a copy of the whole switch, so each field that should differ has to be set again
  // below: number, time, verdicts and the failed check.
  stayPut.record = whole.record;
  stayPut.record.number = 2;
  stayPut.record.report.time = Printed::of("  43230.120");
  stayPut.record.report.windowed = false;
  stayPut.record.report.stayPutFailure = Printed::of("1.752");
  stayPut.record.verdicts = SwitchVerdicts{"   2", false, false};
  stayPut.measures = whole.measures;
  stayPut.measures.switchMs = 43230120;
  // Without a settling time the table's cell is blank and reads back as no value, although the
  // report copied from the first switch still says settled.
  stayPut.measures.settling.settleMs.reset();

  Switch& cut = all[2];
  // Only the number, the time and the step are known. Verdicts and measures stay unset, which
  // gives a row with blank cells for the readers to cope with.
  cut.record.number = 3;
  cut.record.report.time = Printed::of("  43245.120");
  cut.record.report.step = Printed::of("  1.50");
  return all;
}

// A run folder as a worker leaves it: its switches and its dwell spectrum.
void writeRunTables(const fs::path& folder) {
  // Also makes the parent folders, since Season passes a folder two levels below its output
  // folder.
  fs::create_directories(folder);
  SwitchesCsv table((folder / SwitchesCsv::fileName).string(), "Main", defaultSettlingBand);
  for (const Switch& s : switches()) table.write(s.record, s.measures);
  // Closed before anything reads the file back, so that all rows are in it.
  table.close();
  // Values chosen for the number format: 1/3 and 3/7 do not end and are rounded, and 1e-7 must
  // come out as 0.0000001, without an exponent.
  RunSpectrum spectrum;
  spectrum.segments = 3;
  spectrum.frequency = {0, 1.0 / 3, 2.0 / 3};
  spectrum.azimuth = {2.5, 0.125, 1e-7};
  spectrum.elevation = {0, 0.5, 3.0 / 7};
  // Writes both the spectrum and its bands table, which the tests read from the same folder.
  writeSpectrumFiles(folder.string(), spectrum);
}

// The rows of a typed table as its reader gives them, field by field.
template <CsvColumns... Tables>
std::vector<std::array<std::string, CsvRow<Tables...>::size>> readBack(const fs::path& file) {
  std::vector<std::array<std::string, CsvRow<Tables...>::size>> rows;
  // Opening checks the file against the columns named in the template arguments. A failure is
  // reported with EXPECT and an empty result, because a gtest ASSERT cannot be used in a function
  // that returns a value.
  auto table = CsvTableReader<Tables...>::open(file.string());
  EXPECT_TRUE(table) << file;
  if (!table) return rows;
  // One row is filled again and again; its fields are copied out before the next read overwrites
  // them.
  CsvRow<Tables...> row;
  while (table->next(row)) rows.push_back(row.fields());
  // The loop ends when no further row can be read, so this tells a table read to its end from one
  // that broke off.
  EXPECT_FALSE(table->broken()) << file;
  return rows;
}

// A season of two logs gathered as the batch gathers them, with groups.
struct Season {
  // Declared first because output is initialised from it. Members are destroyed in reverse order,
  // so the folder outlives the others.
  testing::TempDir dir;
  fs::path output = dir.path() / "out";
  std::vector<BatchRun> runs{
      {hostileLog, "runs/night-0123456789ab", "night.pchk", {}, {}, {}},
      {plainLog, "runs/position.dat-0123456789ab", "position.pchk", {}, {}, {}}};

  // The steps run in the order the tables depend on each other: run tables first, then the
  // gathering that reads them, then the summary of the runs.
  Season() {
    fs::create_directories(output);
    // Made before the gather that is handed it, and so still alive for as long as the gather is.
    SeasonGather inTime(output, 20, std::nullopt);
    // The pattern's captured part is the group: all before the first slash of the log name.
    SettlingGather gather(output, "^([^/]+)/", inTime);
    // By reference, because the dates and results set here must stay in runs, which the tests
    // later use to work out the expected rows.
    for (BatchRun& run : runs) {
      run.date = {CalendarDate{2024, 3, 1}, DateSource::path};
      // 43200 s after midnight is 12:00:00, so the first switch, at 43215.120 s, falls at
      // 12:00:15.120.
      run.logStart = instantAfter(*run.date.date, 43200.0);
      writeRunTables(output / run.runFolder);
      run.result.status = 0;
      run.result.antennaType = "Main";
      run.result.switchesTotal = "3";
      run.result.meanAzimuth = "225.00";
      // A comma and quotes in a text cell, so that the summary needs quoting in more than its log
      // name.
      run.result.lastError = "a message, \"quoted\"";
      gather.add(run, output / run.runFolder);
    }
    // The gather was given inTime, so it finishes first, before inTime closes its own tables.
    gather.finish();
    inTime.finish();
    // Written after the gathering: the settled switches and dwell segments expected in the summary
    // are not set above, and reach the runs through gather.add.
    testing::writeFile((output / "summary.csv").string(), summaryCsv(runs));
  }
};

TEST(TypedTables, ARunsTablesReadBackEveryColumn) {
  testing::TempDir dir;
  writeRunTables(dir.path());

  const RunSwitches read = readRunSwitches(dir.path() / SwitchesCsv::fileName);
  const std::vector<Switch> written = switches();
  // ASSERT, because the loop and the figures below index the rows.
  ASSERT_EQ(read.rows.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Compares the cells as text, so a value written in another form fails even if it is the same
    // number.
    EXPECT_EQ(read.rows[i].fields(), switchRow(written[i].record, written[i].measures).fields());
  }
  // Guards the test data: a column added later but not filled in the first switch would show here
  // as a blank cell.
  for (const std::string& field : read.rows[0].fields()) EXPECT_NE(field, "");
  // The same rows as typed figures: numbers in seconds and degrees, and verdicts that may be
  // missing.
  const SwitchSettlingRow& whole = read.figures[0];
  EXPECT_EQ(whole.settleTime, 0.8);
  EXPECT_EQ(whole.settleError, 0.5);
  EXPECT_EQ(whole.windowRms, 0.2236);
  EXPECT_EQ(whole.azimuth, 225);
  EXPECT_EQ(whole.elevation, 30);
  EXPECT_EQ(whole.peakPassed, true);
  EXPECT_EQ(whole.stayPutPassed, true);
  EXPECT_EQ(whole.rmsPassed, true);
  // The file holds the rounded text, so the expected number takes the same way through text; the
  // unrounded quotient could differ in its last digits.
  EXPECT_EQ(whole.overshootPercent, numberIn(roundedDecimal(12.5 / 5400 * 100)));
  EXPECT_EQ(whole.slewRatePeak, 1.25);
  EXPECT_EQ(whole.deadTime, 0.04);
  EXPECT_EQ(whole.dampingRatio, 0.7);
  EXPECT_EQ(read.figures[1].stayPutPassed, false);
  EXPECT_EQ(read.figures[1].settleTime, std::nullopt);
  // The cut switch has no verdict, which must read as missing and not as failed.
  EXPECT_EQ(read.figures[2].peakPassed, std::nullopt);

  const auto spectrum = readBack<SpectrumColumn>(dir.path() / spectrumCsv::fileName);
  ASSERT_EQ(spectrum.size(), 3u);
  EXPECT_EQ(spectrum[1], (std::array<std::string, 3>{"0.333333333", "0.125", "0.5"}));
  EXPECT_EQ(spectrum[2][SpectrumColumn::azimuth], "0.0000001");
  EXPECT_EQ(spectrum[2][SpectrumColumn::elevation], "0.428571429");

  // The bands are read into their own type, turned back into a row and compared with the file's
  // text, so that reading and writing are checked against each other.
  const std::optional<DwellBands> bands =
      spectrumBandsCsv::read((dir.path() / spectrumBandsCsv::fileName).string());
  ASSERT_TRUE(bands);
  const auto bandRows = readBack<SpectrumBandsColumn>(dir.path() / spectrumBandsCsv::fileName);
  ASSERT_EQ(bandRows.size(), 1u);
  EXPECT_EQ(bandRows[0], spectrumBandsCsv::row(*bands).fields());
  EXPECT_EQ(bands->segments, 3u);
  // The peak is expected at 1/3, although the largest density given, 2.5, stands at frequency 0.
  EXPECT_EQ(bandRows[0][SpectrumBandsColumn::peakFrequency], "0.333333333");
}

TEST(TypedTables, TheBatchsTablesReadBackEveryColumn) {
  const Season season;
  const auto gathered =
      readBack<GatheredColumn, SwitchColumn, SwitchWeatherColumn>(season.output / "switches.csv");
  // One run's table serves for both, since writeRunTables gives each run folder the same switches.
  const RunSwitches run =
      readRunSwitches(season.output / season.runs[0].runFolder / SwitchesCsv::fileName);
  ASSERT_EQ(gathered.size(), 2 * run.rows.size());
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    // With three switches a run, row 4 is run 4 / 3 = 1 and switch 4 % 3 = 1: the gathered rows
    // must keep the order of the runs and of their switches.
    const BatchRun& from = season.runs[i / run.rows.size()];
    GatheredSwitchRow expected;
    expected[GatheredColumn::log] = from.logName;
    expected[GatheredColumn::runFolder] = from.runFolder;
    expected.take(run.rows[i % run.rows.size()]);
    // 2024-03-01 plus the switch's time_s, from 43215.120 s: 12:00:15.120.
    const std::string time = expected[SwitchColumn::time];
    // The last six characters of 43215.120 are 15.120, the seconds past 12:00. This holds only
    // while the log starts on 43200 and the switches stay within that first minute.
    expected[SwitchWeatherColumn::switchTime] =
        "2024-03-01T12:00:" + time.substr(time.size() - 6) + "Z";
    // Season supplies no weather, and the columns must still be there, blank.
    expected[SwitchWeatherColumn::windSpeed] = "";
    expected[SwitchWeatherColumn::temperature] = "";
    EXPECT_EQ(gathered[i], expected.fields()) << i;
  }

  const auto summary = readBack<SummaryColumn>(season.output / "summary.csv");
  ASSERT_EQ(summary.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(summary[i], summaryRow(season.runs[i]).fields());
  EXPECT_EQ(summary[0][SummaryColumn::log], hostileLog);
  // Of the three switches only the first has a settling time; the second lost it and the third
  // never had one.
  EXPECT_EQ(summary[0][SummaryColumn::settledSwitches], "1");
  EXPECT_EQ(summary[0][SummaryColumn::dwellSegments], "3");

  const auto groups = readBack<GroupColumn>(season.output / "groups.csv");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0][GroupColumn::group], "2024-03");
  EXPECT_EQ(groups[0][GroupColumn::worstLog], hostileLog);
  EXPECT_EQ(groups[1][GroupColumn::switches], "3");
  // One pass among the two switches that have a stay-put verdict. The cut switch counts among the
  // 3 switches but not in this fraction.
  EXPECT_EQ(groups[1][GroupColumn::stayPutPassFraction], "0.5");
}

// pandas and R read each table with no options: the same columns and rows,
// every value as its text tells (pandas against Python's csv module; R's
// typed reading against its reading as text).
TEST(TypedTables, PandasAndRReadThemWithNoOptions) {
  const Season season;
  testing::ProgramRun probe;
  probe.workingDirectory = season.dir.path().string();
  probe.program = PROBE_PYTHON;
  probe.arguments = {"-c", "import pandas"};
  // Importing pandas, rather than only finding Python, shows that this interpreter has the
  // package.
  const bool havePandas = testing::runProgram(probe).status == 0;
  probe.program = "Rscript";
  probe.arguments = {"--version"};
  const bool haveR = testing::runProgram(probe).status == 0;
  if (!havePandas || !haveR) {
    // A missing tool fails the test where CI is "true" and skips it elsewhere, so the check cannot
    // silently drop out of the CI runs. The variable may be unset, hence the null test.
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true")
      FAIL() << "pandas and R are needed (tools/install-packages test)";
    GTEST_SKIP() << "needs pandas (python3-pandas) and R (r-base-core)";
  }
  // The order must match the lines of expected, which name the files without their folders.
  const std::vector<std::string> files{
      (season.output / season.runs[1].runFolder / "switches.csv").string(),
      (season.output / season.runs[1].runFolder / "spectrum.csv").string(),
      (season.output / season.runs[1].runFolder / "spectrum-bands.csv").string(),
      (season.output / "switches.csv").string(),
      (season.output / "groups.csv").string(),
      (season.output / "summary.csv").string(),
      (season.output / "season.csv").string(),
      (season.output / "changes.csv").string()};
  // Rows, then columns. The gathered switches have 2 x 3 = 6 rows and 28 + 5 = 33 columns: log and
  // run folder in front, time and two weather columns behind. The changes table has a header and
  // no rows, which must still read.
  const std::string expected =
      "switches.csv 3 28\nspectrum.csv 3 3\nspectrum-bands.csv 1 4\n"
      "switches.csv 6 33\ngroups.csv 2 27\nsummary.csv 2 26\nseason.csv 2 11\nchanges.csv 0 10\n";

  testing::ProgramRun pandas;
  pandas.workingDirectory = season.dir.path().string();
  pandas.program = PROBE_PYTHON;
  // A blank must come back as NaN, TRUE and FALSE as truth values, and numbers as equal floats.
  // Opening with newline='' keeps the CR LF inside the quoted log name for the csv module.
  pandas.arguments = {
      "-c",
      "import csv, math, os, sys, pandas\n"
      "def same(cell, text):\n"
      "    if text == '':\n"
      "        return isinstance(cell, float) and math.isnan(cell)\n"
      "    if text in ('TRUE', 'FALSE'):\n"
      "        return not isinstance(cell, str) and bool(cell) == (text == 'TRUE')\n"
      "    if isinstance(cell, str):\n"
      "        return cell == text\n"
      "    return float(cell) == float(text)\n"
      "for name in sys.argv[1:]:\n"
      "    frame = pandas.read_csv(name)\n"
      "    with open(name, newline='') as f:\n"
      "        header, *rows = list(csv.reader(f))\n"
      "    assert list(frame.columns) == header, (name, list(frame.columns))\n"
      "    assert len(frame) == len(rows), name\n"
      "    for at, column in enumerate(header):\n"
      "        for cell, row in zip(frame[column], rows):\n"
      "            assert same(cell, row[at]), (name, column, cell, row[at])\n"
      "    print(os.path.basename(name), len(frame), len(header))\n"};
  // What follows the -c script reaches it as sys.argv[1:].
  pandas.arguments.insert(pandas.arguments.end(), files.begin(), files.end());
  const testing::ProgramResult byPandas = testing::runProgram(pandas);

  testing::ProgramRun r;
  r.workingDirectory = season.dir.path().string();
  r.program = "Rscript";
  // Reads each file twice, with R's defaults and as plain text. Equal names show that R did not
  // have to alter a header to make it a valid name, and blanks must be NA in logical and numeric
  // columns.
  r.arguments = {"-e",
                 "for (f in commandArgs(trailingOnly = TRUE)) {\n"
                 "  t <- read.csv(f)\n"
                 "  s <- read.csv(f, colClasses = 'character', na.strings = character(0),\n"
                 "                check.names = FALSE)\n"
                 "  stopifnot(identical(names(t), names(s)), nrow(t) == nrow(s))\n"
                 "  for (c in names(t)) {\n"
                 "    x <- t[[c]]; y <- s[[c]]; missing <- y == ''\n"
                 "    same <- if (is.logical(x)) identical(x, ifelse(missing, NA, y == 'TRUE'))\n"
                 "      else if (is.numeric(x)) identical(is.na(x), missing) &&\n"
                 "        isTRUE(all.equal(x[!missing], as.numeric(y[!missing])))\n"
                 "      else identical(x, y)\n"
                 "    if (!same) stop(paste(f, c))\n"
                 "  }\n"
                 "  cat(basename(f), ' ', nrow(t), ' ', ncol(t), '\\n', sep = '')\n"
                 "}\n"};
  r.arguments.insert(r.arguments.end(), files.begin(), files.end());
  const testing::ProgramResult byR = testing::runProgram(r);

  // Both programs have run by now, so a failure in one does not hide the result of the other. The
  // error text names the table and column that differ.
  EXPECT_EQ(byPandas.status, 0) << byPandas.err;
  EXPECT_EQ(byPandas.out, expected);
  EXPECT_EQ(byR.status, 0) << byR.err;
  EXPECT_EQ(byR.out, expected);
}

}  // namespace
}  // namespace probe
