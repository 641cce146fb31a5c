// The season's tables at the scale of a large archive: 100,000 logs charted
// and written as rows, a year of weather rows (one a minute) read from their
// text fields, and a million switches matched to them and binned by wind.
// Each should take well under a second; each grows as n log n.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "batch/season/SeasonChart.h"
#include "batch/season/SeasonTables.h"
#include "batch/season/WeatherTable.h"
#include "batch/season/WindTable.h"
#include "text/writing/CsvField.h"

namespace probe {
namespace {

constexpr std::size_t logCount = 100'000;
constexpr std::size_t groupCount = 40;
constexpr std::size_t switchCount = 1'000'000;
constexpr long long minute = 60'000;
constexpr std::size_t weatherRows = 365 * 24 * 60;
const long long seasonStart = CalendarDate{2026, 1, 1}.daysSinceEpoch() * millisecondsPerDay;

// Logs in no order, over a year, of antennas that drift now and then.
std::vector<SeasonLog> seasonLogs() {
  std::mt19937 random(26);
  std::uniform_int_distribution<long long> when(0, 365 * millisecondsPerDay);
  std::normal_distribution<double> settle(1.25, 0.04), rms(0.3, 0.02);
  std::vector<SeasonLog> logs;
  logs.reserve(logCount);
  for (std::size_t i = 0; i < logCount; ++i) {
    const std::string group = "antenna-" + std::to_string(i % groupCount);
    logs.push_back({group,
                    "/archive/" + group + "/night-" + std::to_string(i) + ".dat",
                    UtcInstant{seasonStart + when(random)},
                    {settle(random) + (i % 7919 > 7000 ? 0.2 : 0), rms(random)}});
  }
  return logs;
}

// The chart alone, without the rows' text.
void BM_SeasonChart(benchmark::State& state) {
  const std::vector<SeasonLog> logs = seasonLogs();
  for (auto _ : state) {
    const SeasonChart season = seasonChart(logs, 20);
    benchmark::DoNotOptimize(season.rows.data());
  }
}
BENCHMARK(BM_SeasonChart)->Unit(benchmark::kMillisecond);

void BM_SeasonTables(benchmark::State& state) {
  const std::vector<SeasonLog> logs = seasonLogs();
  for (auto _ : state) {
    const SeasonChart season = seasonChart(logs, 20);
    std::string csv;
    for (const SeasonRow& row : season.rows) csv += csvRecord(seasonCsv::fields(row, logs));
    for (const ChangeRow& change : season.changes) csv += csvRecord(changesCsv::fields(change));
    benchmark::DoNotOptimize(csv.data());
    state.counters["rows"] = static_cast<double>(season.rows.size());
  }
}
BENCHMARK(BM_SeasonTables)->Unit(benchmark::kMillisecond);

// A year of weather rows as a CSV reader hands them over, in no order.
std::vector<std::vector<std::string>> weatherRecords() {
  std::mt19937 random(4);
  std::uniform_real_distribution<double> wind(0, 16);
  std::vector<std::vector<std::string>> records;
  records.reserve(weatherRows);
  for (std::size_t i = 0; i < weatherRows; ++i) {
    const UtcInstant time{seasonStart + static_cast<long long>(i) * minute};
    char speed[16];
    std::snprintf(speed, sizeof speed, "%.1f", wind(random));
    records.push_back({time.isoText(), speed, "4.5"});
  }
  std::shuffle(records.begin(), records.end(), random);
  return records;
}

WeatherTable weatherTable(const std::vector<std::vector<std::string>>& records) {
  const std::vector<std::string> header{"time", "wind_speed_m_s", "temperature_c"};
  WeatherReading reading("weather.csv", header);
  std::size_t line = 1;
  for (const std::vector<std::string>& record : records) reading.add(record, ++line);
  return std::move(reading).table();
}

void BM_WeatherTable(benchmark::State& state) {
  const std::vector<std::vector<std::string>> records = weatherRecords();
  for (auto _ : state) {
    const WeatherTable table = weatherTable(records);
    benchmark::DoNotOptimize(table.rows().data());
  }
}
BENCHMARK(BM_WeatherTable)->Unit(benchmark::kMillisecond);

// A million switches, a log's in a row, each matched to its weather row and
// added to the wind table, which then gives its rows.
void BM_WeatherJoin(benchmark::State& state) {
  const WeatherTable table = weatherTable(weatherRecords());
  std::mt19937 random(7);
  std::uniform_int_distribution<long long> when(0, 365 * millisecondsPerDay);
  std::normal_distribution<double> settle(1.3, 0.2);
  struct Switch {
    std::size_t group;
    UtcInstant time;
    WindSwitch settled;
  };
  std::vector<Switch> switches;
  switches.reserve(switchCount);
  std::vector<std::string> groups;
  for (std::size_t g = 0; g < groupCount; ++g) groups.push_back("antenna-" + std::to_string(g));
  for (std::size_t i = 0; i < switchCount; i += 10) {
    const long long start = seasonStart + when(random);
    for (std::size_t k = 0; k < 10; ++k) {
      switches.push_back({i / 10 % groupCount,
                          UtcInstant{start + static_cast<long long>(k) * 95'500},
                          {settle(random), 0.3, true, k % 3 != 0, true}});
    }
  }
  for (auto _ : state) {
    WindTable wind;
    std::size_t matched = 0;
    for (const Switch& s : switches) {
      if (const WeatherRow* row = table.nearest(s.time)) {
        wind.add(groups[s.group], row->windSpeed, s.settled);
        ++matched;
      }
    }
    std::string csv;
    for (const WindRow& row : wind.rows()) csv += csvRecord(windCsv::fields(row));
    benchmark::DoNotOptimize(csv.data());
    state.counters["matched"] = static_cast<double>(matched);
  }
}
BENCHMARK(BM_WeatherJoin)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace probe
