// The season in time gathered at the scale of a large archive, as the batch
// gathers it: a year of weather rows (one a minute) read from their file,
// then 100,000 logs of 40 antennas with ten switches each, every switch
// dated, matched to its weather and binned by wind, every log charted, and
// season.csv, changes.csv and wind.csv written. Run by bench/season.py.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "batch/gather/GatheredSwitches.h"
#include "batch/gather/ReadWeather.h"
#include "batch/gather/SeasonGather.h"
#include "text/writing/PlainDecimal.h"

namespace fs = std::filesystem;
using namespace probe;

namespace {

constexpr std::size_t logCount = 100'000;
constexpr std::size_t groupCount = 40;
constexpr std::size_t switchesPerLog = 10;
// 525,600 minutes, the length of a year that is not a leap year.
constexpr std::size_t weatherRows = 365 * 24 * 60;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A year of weather, a row a minute, the odd wind speed missing.
void writeWeather(const fs::path& file) {
  // Binary mode keeps the line ends as written. The stream is closed on return, so the rows are
  // all in the file before main reads it.
  std::ofstream out(file, std::ios::binary);
  out << "time,wind_speed_m_s,temperature_c\r\n";
  // The fixed seed gives the same weather in every run, which keeps timings comparable.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> wind(0, 16), temperature(-5, 25);
  const long long start = CalendarDate{2026, 1, 1}.daysSinceEpoch() * millisecondsPerDay;
  for (std::size_t i = 0; i < weatherRows; ++i) {
    const UtcInstant at{start + static_cast<long long>(i) * 60'000};
    // Rows 0, 97, 194 and so on get an empty wind field, so that reading and matching also meet
    // missing speeds.
    out << at.isoText() << ',' << (i % 97 == 0 ? std::string() : plainDecimal(wind(random)))
        << ',' << plainDecimal(temperature(random)) << "\r\n";
  }
}

}  // namespace

int main() {
  char folderName[] = "/tmp/season-gather-bench.XXXXXX";
  // mkdtemp writes the chosen name over the X's, which is why the name is a modifiable array.
  if (::mkdtemp(folderName) == nullptr) return 1;
  const fs::path folder = folderName;
  writeWeather(folder / "weather.csv");

  // Starts after the weather file is written, so that only reading it is timed.
  const auto start = std::chrono::steady_clock::now();
  ReadWeather weather = readWeather((folder / "weather.csv").string());
  const double read = secondsSince(start);

  std::mt19937 random(26);
  std::uniform_int_distribution<int> day(0, 364);
  std::normal_distribution<double> settle(1.25, 0.04), rms(0.3, 0.02);
  std::vector<BatchRun> runs(logCount);
  // All runs are made up before the gathering clock starts. Neighbouring logs belong to different
  // antennas, and their dates are drawn at random, so each antenna's logs arrive out of time
  // order.
  for (std::size_t i = 0; i < logCount; ++i) {
    BatchRun& run = runs[i];
    const std::string group = "antenna-" + std::to_string(i % groupCount);
    run.logName = "/archive/" + group + "/night-" + std::to_string(i) + ".dat";
    run.runFolder = "night-" + std::to_string(i);
    run.result.status = 0;
    // In every 7919 logs, the 918 with remainders 7001 to 7918 settle 0.2 slower, which gives the
    // chart shifts to find.
    run.result.settleTimeP50 = roundedDecimal(settle(random) + (i % 7919 > 7000 ? 0.2 : 0));
    run.result.windowRmsAverage = roundedDecimal(rms(random));
    // Day 0 is 1 January 2026 and day 364 is 31 December, so the logs stay within the year that
    // the weather covers.
    run.date = {CalendarDate::fromDaysSinceEpoch(CalendarDate{2026, 1, 1}.daysSinceEpoch() +
                                                 day(random)),
                DateSource::records};
    // 75600 seconds into the day is 21:00, the same time as the first switch below.
    run.logStart = instantAfter(*run.date.date, 75600.0);
  }
  // One set of ten switches serves every log; only the run they are added with differs, and with
  // it their date.
  std::vector<SwitchRow> rows(switchesPerLog);
  std::vector<SwitchSettlingRow> figures(switchesPerLog);
  for (std::size_t s = 0; s < switchesPerLog; ++s) {
    for (std::size_t c = 0; c < SwitchColumn::names.size(); ++c) {
      rows[s][static_cast<SwitchColumn::Column>(c)] = "1";
    }
    // Has to follow the filling loop, which puts a "1" in every column, this one included. The
    // times run from 75600 to 75825 in steps of 25 s.
    rows[s][SwitchColumn::time] = plainDecimal(75600.0 + 25.0 * static_cast<double>(s));
    figures[s] = {1.2, 0.5, 0.3, 225.0, 30.0, true, true, s % 3 != 0, {}, {}, {}, {}};
  }

  // The clock also covers building the SeasonGather, which takes over the weather table.
  const auto gathering = std::chrono::steady_clock::now();
  SeasonGather season(folder, 20, std::move(weather.table));
  GatheredSwitchRow gathered;
  std::size_t bytes = 0;
  for (const BatchRun& run : runs) {
    // "/archive/" is 9 characters long, so the group runs from there to the next slash:
    // "/archive/antenna-7/night-7.dat" gives "antenna-7".
    const std::string group = run.logName.substr(9, run.logName.find('/', 9) - 9);
    gathered[GatheredColumn::log] = run.logName;
    gathered[GatheredColumn::runFolder] = run.runFolder;
    for (std::size_t s = 0; s < switchesPerLog; ++s) {
      // The log's own columns stay set from above while each switch's columns are taken in turn,
      // before the row is handed on and its record measured.
      gathered.take(rows[s]);
      season.addSwitch(run, group, figures[s], rows[s], gathered);
      bytes += gathered.record().size();
    }
    season.addLog(run, group);
  }
  const double added = secondsSince(gathering);
  const auto finishing = std::chrono::steady_clock::now();
  season.finish();
  const double finished = secondsSince(finishing);

  std::printf("weather rows read (%zu):           %6.2f s\n", weatherRows, read);
  std::printf("switches dated and matched (%zu), logs added (%zu): %6.2f s (%zu bytes of rows)\n",
              logCount * switchesPerLog, logCount, added, bytes);
  std::printf("charted, season/changes/wind.csv written: %6.2f s (%zu changes)\n", finished,
              season.changeLines().size());
  // Adds up the three timed stretches; making the input is not part of it.
  std::printf("total:                                  %6.2f s\n", read + added + finished);
  fs::remove_all(folder);
  return 0;
}
