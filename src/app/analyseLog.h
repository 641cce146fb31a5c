#pragma once

#include "app/AntennaTiming.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"

namespace probe {

// The run once its settings stand and the log is open: the output files set
// up, every sample analysed and written (the log read ahead in a second
// thread), then the summary, the failure-log line and gnuplot if asked for.
void analyseLog(RunOptions& options, const AntennaTiming& timing, PositionLogReader& reader);

}  // namespace probe
