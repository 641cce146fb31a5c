#pragma once

#include <optional>
#include <string>

#include "batch/season/CalendarDate.h"

namespace probe {

// What every page and picture of a log's run is titled: the log's name as
// given to the batch (or found under a folder given), then its date when it
// has one: "nightly/2026-03-01/position.dat (2026-03-01)". Each run is
// analysed under the same short name in a folder of its own, so the title
// is what tells one run's figures from another's. The name is kept as it
// is; the pages and pictures make it fit for display.
std::string runTitle(const std::string& logName, std::optional<CalendarDate> date);

}  // namespace probe
