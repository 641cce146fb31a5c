// Runs the season's library on the files that season_reference.py writes,
// and writes what it makes of them, for the script to compare with its own
// computation. A test's tool only: the files are tab-separated text that the
// script writes plainly (no tab or line end in a field), and the weather
// file a CSV without quoted fields.
//
//   season_driver INPUT OUTPUT BASELINE [DATE_PATTERN]
//
// INPUT/logs.tsv: group, name, first record (empty: none), the first
// sample's time of day in s (empty: none), settle_time_p50_s and
// window_rms_average_arcsec as summary.csv shows them.
// INPUT/switches.tsv: the log's row in logs.tsv (from 0), time_s,
// settle_time_s, window_rms_total_arcsec, peak_passed, stay_put_passed,
// rms_passed, as the switches' table shows them.
// INPUT/weather.csv, when there is one.
// OUTPUT: dates.csv, season.csv, changes.csv, switches.csv, wind.csv,
// console.txt (a line per change, then the weather file's note). A refused
// weather file or pattern ends it with status 2 and its message.

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/season/ChangeLine.h"
#include "batch/season/LogDate.h"
#include "batch/season/SeasonChart.h"
#include "batch/season/SeasonTables.h"
#include "batch/season/WeatherTable.h"
#include "batch/season/WindTable.h"
#include "kit/finished/PrintedMilliseconds.h"
#include "text/files/CommandError.h"
#include "text/reading/FieldValue.h"
#include "text/writing/CsvField.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  if (line.empty() || line.back() == separator) fields.emplace_back();
  return fields;
}

// The records of a file, without their header, its line ends (LF or CRLF)
// taken off.
std::vector<std::vector<std::string>> records(const std::string& path, char separator,
                                              std::vector<std::string>* header = nullptr) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      if (header) *header = split(line, separator);
      continue;
    }
    rows.push_back(split(line, separator));
  }
  return rows;
}

std::optional<double> valueIn(const std::string& text) {
  return text.empty() ? std::nullopt : realIn(text);
}

std::optional<bool> truthIn(const std::string& text) {
  if (text == "TRUE") return true;
  if (text == "FALSE") return false;
  return std::nullopt;
}

template <typename Columns>
void writeTable(const std::string& path, const Columns& columns,
                const std::vector<std::string>& rows) {
  std::ofstream out(path, std::ios::binary);
  out << csvRecord(columns);
  for (const std::string& row : rows) out << row;
}

int run(const std::string& input, const std::string& output, std::size_t baseline,
        const std::optional<std::string>& patternText) {
  std::optional<DatePattern> pattern;
  if (patternText) pattern.emplace(*patternText);

  // The weather first: a refused file stops everything before any log.
  std::optional<WeatherTable> weather;
  std::string weatherNote;
  if (std::ifstream(input + "/weather.csv")) {
    std::vector<std::string> header;
    const auto rows = records(input + "/weather.csv", ',', &header);
    WeatherReading reading(input + "/weather.csv", header);
    std::size_t line = 1;
    for (const auto& row : rows) reading.add(row, ++line);
    weatherNote = reading.unreadableNote();
    weather = std::move(reading).table();
  }

  std::vector<SeasonLog> logs;
  std::vector<LogDate> dates;
  std::vector<std::string> dateRows;
  for (const auto& f : records(input + "/logs.tsv", '\t')) {
    std::optional<std::string_view> record;
    if (!f[2].empty()) record = f[2];
    const LogDate date = logDate(record, f[1], pattern ? &*pattern : nullptr);
    const std::optional<UtcInstant> start = logStart(date, valueIn(f[3]));
    dates.push_back(date);
    logs.push_back({f[0], f[1], start, {valueIn(f[4]), valueIn(f[5])}});
    dateRows.push_back(csvRecord(std::vector<std::string>{
        f[1], std::string(dateSourceName(date.from)), start ? start->isoText() : ""}));
  }
  writeTable(output + "/dates.csv", std::vector<std::string>{"log", "date_from", "log_start_utc"},
             dateRows);

  const SeasonChart season = seasonChart(logs, baseline);
  std::vector<std::string> rows;
  for (const SeasonRow& row : season.rows) rows.push_back(csvRecord(seasonCsv::fields(row, logs)));
  writeTable(output + "/season.csv", seasonCsv::columns, rows);
  rows.clear();
  std::string console;
  for (const ChangeRow& change : season.changes) {
    rows.push_back(csvRecord(changesCsv::fields(change)));
    console += changeLine(change) + "\n";
  }
  writeTable(output + "/changes.csv", changesCsv::columns, rows);

  WindTable wind;
  rows.clear();
  for (const auto& f : records(input + "/switches.tsv", '\t')) {
    const std::size_t log = std::stoul(f[0]);
    std::string time, speed, temperature;
    const std::optional<long long> ms = millisecondsIn(f[1]);
    if (dates[log].date && ms) {
      const UtcInstant instant = instantAfter(*dates[log].date, *ms);
      time = instant.isoText();
      if (const WeatherRow* row = weather ? weather->nearest(instant) : nullptr) {
        speed = plainDecimal(row->windSpeed);
        temperature = plainDecimal(row->temperature);
        wind.add(logs[log].group, row->windSpeed,
                 {valueIn(f[2]), valueIn(f[3]), truthIn(f[4]), truthIn(f[5]), truthIn(f[6])});
      }
    }
    rows.push_back(csvRecord(std::vector<std::string>{f[0], time, speed, temperature}));
  }
  writeTable(output + "/switches.csv",
             std::vector<std::string>{"log", "switch_time_utc", "wind_speed_m_s", "temperature_c"},
             rows);
  rows.clear();
  for (const WindRow& row : wind.rows()) rows.push_back(csvRecord(windCsv::fields(row)));
  writeTable(output + "/wind.csv", windCsv::columns, rows);

  if (!weatherNote.empty()) console += weatherNote + "\n";
  std::ofstream(output + "/console.txt", std::ios::binary) << console;
  return 0;
}

}  // namespace
}  // namespace probe

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::cerr << "usage: season_driver INPUT OUTPUT BASELINE [DATE_PATTERN]\n";
    return 2;
  }
  try {
    std::optional<std::string> pattern;
    if (argc == 5) pattern = argv[4];
    return probe::run(argv[1], argv[2], std::stoul(argv[3]), pattern);
  } catch (const probe::CommandError& e) {
    std::cerr << "season_driver: " << e.what() << "\n";
    return 2;
  }
}
