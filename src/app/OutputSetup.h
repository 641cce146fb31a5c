#pragma once

#include "analysis/AntennaTiming.h"
#include "app/RunOptions.h"
#include "output/OutputSink.h"
#include "text/files/Console.h"

namespace probe {

// Settles the report name (asking for it in the dialogue), opens the report,
// the plot data, the plot script and the switch table in this order, has
// their headers written and tells the console where each output goes.
OutputSink setUpOutputs(Console& console, RunOptions& options, const AntennaTiming& timing);

}  // namespace probe
