#pragma once

#include <cstddef>

#include "kit/settling/SwitchesCsv.h"
#include "text/tables/CsvColumns.h"
#include "text/tables/CsvRow.h"

namespace probe {

// The batch's switches.csv: every row of every run's switches.csv, in log
// order, after the log it came from and its run folder, and then when the
// switch came and the weather then.
struct GatheredColumn {
  enum Column : std::size_t { log, runFolder };
  static constexpr auto names = csvColumnNames<Column>({
      {log, "log"},
      {runFolder, "run_folder"},
  });
};
// When the switch came: the log's date plus its time_s, empty for a log
// without a date; the weather row nearest that time (--weather), empty
// without one within 600 s.
struct SwitchWeatherColumn {
  enum Column : std::size_t { switchTime, windSpeed, temperature };
  static constexpr auto names = csvColumnNames<Column>({
      {switchTime, "switch_time_utc"},
      {windSpeed, "wind_speed_m_s"},
      {temperature, "temperature_c"},
  });
};
using GatheredSwitchRow = CsvRow<GatheredColumn, SwitchColumn, SwitchWeatherColumn>;

}  // namespace probe
