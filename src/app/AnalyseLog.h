#pragma once

#include <string_view>

#include "analysis/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "text/files/Console.h"

namespace probe {

// Set to "1" in the program's environment by a reader who follows its files
// as the log is written (pointingProbeWatch): the files are then written out
// once each switch has ended. Nothing they hold changes.
inline constexpr std::string_view flushEachSwitchVariable = "POINTING_PROBE_FLUSH_EACH_SWITCH";

// The run once its settings stand and the log is open: the output files set
// up, every sample analysed and written, then the run's summary and ending
// (RunSummary).
void analyseLog(Console& console, RunOptions& options, const AntennaTiming& timing,
                PositionLogReader& reader);

}  // namespace probe
