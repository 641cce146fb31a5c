#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/season/UtcInstant.h"

namespace probe {

// How far from a switch the weather row matched to it may be.
inline constexpr long long weatherReachMilliseconds = 600'000;

struct WeatherRow {
  UtcInstant time;
  double windSpeed = 0;               // m/s
  std::optional<double> temperature;  // degrees Celsius
};

// The weather file's usable rows in time order, one per time.
class WeatherTable {
 public:
  // The row nearest `time`, when one is within 600 s of it; of two as near,
  // the earlier.
  const WeatherRow* nearest(UtcInstant time) const;
  std::span<const WeatherRow> rows() const { return rows_; }

 private:
  friend class WeatherReading;
  std::vector<WeatherRow> rows_;
};

// Makes the weather table from the file's records, as a CSV reader splits
// them: the header first, then the rows in any order.
// - Columns are found by their names in the header: `time` (readUtcTime),
//   `wind_speed_m_s` and, when there is one, `temperature_c`; others are
//   ignored. Of two columns with one name, the first counts.
// - A field that is empty, "NA", "N/A", "NaN", "null" or "None" (in any
//   case) holds no value. A row without a wind speed is a gap and is left
//   out.
// - A row is unreadable, left out and named, when it has not as many
//   fields as the header, its time cannot be read or is missing, its wind
//   speed is no number or below 0, or its temperature is there but no
//   number. A row is used whole or not at all.
// - A blank line (one empty field) is passed over.
// - Of rows with the same time, the first in the file counts.
class WeatherReading {
 public:
  // `file`: the file's name as given, for messages. Throws CommandError when
  // the header has no `time` or no `wind_speed_m_s` column.
  WeatherReading(std::string file, std::span<const std::string> header);

  // A row, and the line of the file it starts on (the header's is 1).
  void add(std::span<const std::string> fields, std::size_t line);
  // A row that could not be split into fields (quoting out of order).
  void addUnreadable(std::size_t line) { unreadable_.push_back(line); }

  // The lines of the rows that were unreadable, in the order given.
  const std::vector<std::size_t>& unreadableLines() const { return unreadable_; }
  // The one message that names them (the first ten, then how many more);
  // empty when there are none.
  std::string unreadableNote() const;

  // The table, once every row has been added.
  WeatherTable table() &&;

 private:
  std::string file_;
  std::size_t columns_ = 0;
  std::size_t time_ = 0;
  std::size_t wind_ = 0;
  std::optional<std::size_t> temperature_;
  std::vector<std::pair<WeatherRow, std::size_t>> rows_;  // with their place in the file
  std::vector<std::size_t> unreadable_;
};

}  // namespace probe
