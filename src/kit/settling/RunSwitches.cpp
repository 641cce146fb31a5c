/*
 * Reads a run's switches table into two lists that stay in step, the rows as written and the
 * figures parsed from them.
 */
#include "kit/settling/RunSwitches.h"

#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"

namespace probe {

RunSwitches readRunSwitches(const std::filesystem::path& file) {
  using C = SwitchColumn;
  RunSwitches table;
  auto rows = CsvTableReader<SwitchColumn>::open(file.string());
  if (!rows) return table;
  SwitchRow row;
  while (rows->next(row)) {
    // The values fill SwitchSettlingRow by position, so their order must follow its fields;
    // swapping two of the same type would still compile.
    table.figures.push_back({numberIn(row[C::settleTime]), numberIn(row[C::settleErrorTotal]),
                             numberIn(row[C::windowRmsTotal]), numberIn(row[C::azimuth]),
                             numberIn(row[C::elevation]), truthIn(row[C::peakPassed]),
                             truthIn(row[C::stayPutPassed]), truthIn(row[C::rmsPassed]),
                             numberIn(row[C::overshootPercent]), numberIn(row[C::slewRatePeak]),
                             numberIn(row[C::deadTime]), numberIn(row[C::dampingRatio])});
    table.rows.push_back(row);
  }
  // A table found broken gives nothing, not the rows read so far.
  if (rows->broken()) return {};
  return table;
}

}  // namespace probe
