#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/files/LineInput.h"

namespace probe {

// One row of the run's switch table: the verdicts of a fully measured switch.
struct SwitchVerdicts {
  std::string numberField;  // as printed: four columns, "****" when wider
  bool peakPassed = false;  // the 3 arcsec peak test
  bool rmsPassed = false;   // the 0.6 arcsec RMS test
};

// Reads the switch table: its header when opened, then row after row.
class SwitchTableReader {
 public:
  // Opens the table and checks its header; throws CommandError when the
  // file does not begin with it.
  explicit SwitchTableReader(std::string_view name);

  // The next row; nothing at the end of the table. Throws CommandError for
  // a line that is no row of the analysis's.
  std::optional<SwitchVerdicts> next();

 private:
  std::unique_ptr<LineInput> file_;
  long line_ = 0;
};

}  // namespace probe
