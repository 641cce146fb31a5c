#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "batch/season/SeasonChart.h"
#include "batch/season/WindTable.h"

namespace probe {

// The columns of the season's three tables and each row's fields as the
// tables write them: computed figures to 9 significant digits
// (roundedDecimal), times as UTC instants "YYYY-MM-DDThh:mm:ss.sssZ",
// TRUE and FALSE, an empty field where there is no value.

// season.csv: one row per dated log with a value, per metric.
namespace seasonCsv {
inline constexpr std::string_view fileName = "season.csv";
inline constexpr std::array<std::string_view, 11> columns{
    "group",       "log",         "log_start_utc", "metric",     "value",          "ewma",
    "lower_limit", "upper_limit", "cusum_up",      "cusum_down", "out_of_control",
};
std::array<std::string, columns.size()> fields(const SeasonRow& row,
                                               std::span<const SeasonLog> logs);
}  // namespace seasonCsv

// changes.csv: one row per group and metric that went out of control.
namespace changesCsv {
inline constexpr std::string_view fileName = "changes.csv";
inline constexpr std::array<std::string_view, 10> columns{
    "group",      "metric",          "baseline_logs", "baseline_mean",  "baseline_sd",
    "change_log", "change_time_utc", "alarm_log",     "alarm_time_utc", "mean_after",
};
std::array<std::string, columns.size()> fields(const ChangeRow& row);
}  // namespace changesCsv

// wind.csv: one row per group and bin of wind speed that holds a switch.
namespace windCsv {
inline constexpr std::string_view fileName = "wind.csv";
inline constexpr std::array<std::string_view, 8> columns{
    "group",
    "wind_bin",
    "switches",
    "settled_switches",
    "settle_time_p50_s",
    "settle_time_p90_s",
    "pass_fraction",
    "window_rms_p50_arcsec",
};
std::array<std::string, columns.size()> fields(const WindRow& row);
}  // namespace windCsv

}  // namespace probe
