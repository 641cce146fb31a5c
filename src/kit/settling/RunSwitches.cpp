#include "kit/settling/RunSwitches.h"

#include <string_view>

#include "kit/settling/SwitchesCsv.h"
#include "text/files/ReadTextLines.h"
#include "text/reading/FieldValue.h"

namespace probe {
namespace {

// The table's rows hold numbers, TRUE and FALSE, odd and even only: no
// field is quoted.
std::vector<std::string_view> fieldsOf(std::string_view row) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t comma = row.find(',');
    fields.push_back(row.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    row.remove_prefix(comma + 1);
  }
}

std::size_t columnOf(std::string_view name) {
  const std::vector<std::string_view>& header = SwitchesCsv::header();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  return header.size();
}

std::optional<double> number(std::string_view field) {
  if (field.empty()) return std::nullopt;
  return realIn(field);
}

std::optional<bool> truth(std::string_view field) {
  if (field == "TRUE") return true;
  if (field == "FALSE") return false;
  return std::nullopt;
}

}  // namespace

RunSwitches readRunSwitches(const std::filesystem::path& file) {
  static const std::size_t settleTime = columnOf("settle_time_s");
  static const std::size_t settleError = columnOf("settle_error_total_arcsec");
  static const std::size_t windowRms = columnOf("window_rms_total_arcsec");
  static const std::size_t azimuth = columnOf("azimuth_deg");
  static const std::size_t elevation = columnOf("elevation_deg");
  static const std::size_t peak = columnOf("peak_passed");
  static const std::size_t stayPut = columnOf("stay_put_passed");
  static const std::size_t rms = columnOf("rms_passed");
  static const std::size_t overshoot = columnOf("overshoot_percent");
  static const std::size_t slewRate = columnOf("slew_rate_peak_deg_s");
  static const std::size_t deadTime = columnOf("dead_time_s");
  static const std::size_t damping = columnOf("damping_ratio");

  RunSwitches table;
  std::vector<std::string> lines = readTextLines(file);
  if (lines.empty() || lines.front() != SwitchesCsv::headerLine()) return table;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> fields = fieldsOf(lines[i]);
    if (fields.size() != SwitchesCsv::header().size()) return {};
    table.figures.push_back({number(fields[settleTime]), number(fields[settleError]),
                             number(fields[windowRms]), number(fields[azimuth]),
                             number(fields[elevation]), truth(fields[peak]), truth(fields[stayPut]),
                             truth(fields[rms]), number(fields[overshoot]),
                             number(fields[slewRate]), number(fields[deadTime]),
                             number(fields[damping])});
    table.rows.push_back(std::move(lines[i]));
  }
  return table;
}

}  // namespace probe
