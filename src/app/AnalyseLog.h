#pragma once

#include "analysis/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "text/files/Console.h"

namespace probe {

// The run once its settings stand and the log is open: the output files set
// up, every sample analysed and written, then the run's summary and ending
// (RunSummary).
void analyseLog(Console& console, RunOptions& options, const AntennaTiming& timing,
                PositionLogReader& reader);

}  // namespace probe
