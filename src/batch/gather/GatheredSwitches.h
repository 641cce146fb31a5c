#pragma once

#include <cstddef>

#include "kit/settling/SwitchesCsv.h"
#include "text/tables/CsvColumns.h"
#include "text/tables/CsvRow.h"

namespace probe {

// The batch's switches.csv: every row of every run's switches.csv, in log
// order, after the log it came from and its run folder.
struct GatheredColumn {
  enum Column : std::size_t { log, runFolder };
  static constexpr auto names = csvColumnNames<Column>({
      {log, "log"},
      {runFolder, "run_folder"},
  });
};
using GatheredSwitchRow = CsvRow<GatheredColumn, SwitchColumn>;

}  // namespace probe
