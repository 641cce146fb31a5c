/*
 * Builds a table of weather rows in time order from split CSV records and finds the row closest to
 * a moment. The constructor settles which columns count, add() then stores a record, drops it or
 * notes its line, and table() sorts what was stored and thins out repeated times. The lookup is a
 * binary search and relies on that order.
 */
#include "batch/season/WeatherTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "batch/season/UtcTimeText.h"
#include "text/files/CommandError.h"
#include "text/reading/NoCase.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

constexpr std::size_t namedAtMost = 10;

// Equal length and a matching start together make a comparison of the whole field that ignores
// case.
bool holdsNoValue(std::string_view field) {
  for (const std::string_view none : {"", "NA", "N/A", "NaN", "null", "None"}) {
    if (field.size() == none.size() && startsWithNoCase(field, none)) return true;
  }
  return false;
}

// A field's number: the whole field, blanks around it aside, a decimal with
// or without a sign and an exponent.
std::optional<double> numberIn(std::string_view field) {
  // std::from_chars takes a minus sign but no plus, so the plus is removed first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The conversion stops at the first character it cannot use, so the check of the end refuses "5
  // m/s". It also reads "inf" and "nan" as numbers, which the last check refuses.
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::size_t> columnNamed(std::span<const std::string> header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    std::string_view column = header[i];
    // A spreadsheet may begin its file with a byte order mark.
    if (i == 0 && column.starts_with("\xEF\xBB\xBF")) column.remove_prefix(3);
    if (column == name) return i;
  }
  return std::nullopt;
}

}  // namespace

// The result points into the table's own rows, so it must not outlive the table.
const WeatherRow* WeatherTable::nearest(UtcInstant time) const {
  // The search finds the first row later than the time, so the row before it is at the time or
  // earlier, and the nearest row is one of these two.
  const auto after =
      std::upper_bound(rows_.begin(), rows_.end(), time,
                       [](const UtcInstant& t, const WeatherRow& row) { return t < row.time; });
  const WeatherRow* before = after != rows_.begin() ? &*(after - 1) : nullptr;
  const WeatherRow* later = after != rows_.end() ? &*after : nullptr;
  const auto distance = [time](const WeatherRow* row) {
    return std::llabs(row->time.milliseconds - time.milliseconds);
  };
  // With a neighbour on one side only, that one is taken; an empty table leaves null. Two rows 300
  // s away on either side give the earlier, by the <=.
  const WeatherRow* best =
      before && (!later || distance(before) <= distance(later)) ? before : later;
  return best && distance(best) <= weatherReachMilliseconds ? best : nullptr;
}

WeatherReading::WeatherReading(std::string file, std::span<const std::string> header)
    : file_(std::move(file)), columns_(header.size()) {
  const std::optional<std::size_t> time = columnNamed(header, "time");
  const std::optional<std::size_t> wind = columnNamed(header, "wind_speed_m_s");
  if (!time || !wind) {
    const std::string missing = !time && !wind ? "time and wind_speed_m_s columns"
                                : !time        ? "time column"
                                               : "wind_speed_m_s column";
    throw CommandError(file_ + ": not a weather file: its header has no " + missing +
                       " (a weather file is a CSV table with a header line naming time and "
                       "wind_speed_m_s)");
  }
  time_ = *time;
  wind_ = *wind;
  temperature_ = columnNamed(header, "temperature_c");
}

void WeatherReading::add(std::span<const std::string> fields, std::size_t line) {
  if (fields.size() == 1 && fields[0].empty() && columns_ > 1) return;
  const auto unreadable = [this, line] { unreadable_.push_back(line); };
  // This has to come before the fields are indexed, as the column places are only known to lie
  // within a record as long as the header.
  if (fields.size() != columns_) return unreadable();
  const std::optional<UtcInstant> time = readUtcTime(fields[time_]);
  if (!time) return unreadable();
  const std::string_view wind = trimBoth(fields[wind_]);
  // The time has been checked by now, so a row with a bad time and no wind speed is noted as
  // unreadable and not passed over as a gap.
  if (holdsNoValue(wind)) return;
  const std::optional<double> speed = numberIn(wind);
  if (!speed || *speed < 0) return unreadable();
  WeatherRow row{*time, *speed, std::nullopt};
  if (temperature_) {
    const std::string_view temperature = trimBoth(fields[*temperature_]);
    if (!holdsNoValue(temperature)) {
      row.temperature = numberIn(temperature);
      // Nothing has been stored yet, so a bad temperature leaves out the wind speed as well.
      if (!row.temperature) return unreadable();
    }
  }
  // The place counts the stored rows, not the file's lines, which is enough to tell which of two
  // rows came first.
  rows_.emplace_back(row, rows_.size());
}

std::string WeatherReading::unreadableNote() const {
  if (unreadable_.empty()) return {};
  const std::size_t count = unreadable_.size();
  std::string note =
      file_ + ": " + std::to_string(count) +
      (count == 1 ? " unreadable row left out, at line " : " unreadable rows left out, at lines ");
  // With 12 lines this names ten, and the note ends in " and 2 more".
  for (std::size_t i = 0; i < std::min(count, namedAtMost); ++i) {
    if (i > 0) note += ", ";
    note += std::to_string(unreadable_[i]);
  }
  if (count > namedAtMost) note += " and " + std::to_string(count - namedAtMost) + " more";
  return note;
}

WeatherTable WeatherReading::table() && {
  // In time order, each time's first row in the file first.
  std::sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
    // std::sort does not keep equal elements in order, so the place has to break the tie.
    return a.first.time != b.first.time ? a.first.time < b.first.time : a.second < b.second;
  });
  WeatherTable table;
  table.rows_.reserve(rows_.size());
  // After the sort rows of one time are neighbours, so comparing with the last row kept finds
  // every repeat.
  for (const auto& [row, place] : rows_) {
    if (table.rows_.empty() || table.rows_.back().time != row.time) table.rows_.push_back(row);
  }
  rows_.clear();
  return table;
}

}  // namespace probe
