#pragma once

#include <string>
#include <string_view>

#include "app/AntennaTiming.h"
#include "app/RunOptions.h"
#include "output/OutputSink.h"

namespace probe {

// The input name up to and including its last "." (not counting a "." in
// first place), followed by "pchk"; a name without such a dot keeps its
// first character only.
std::string defaultReportName(std::string_view inputFile);

// Settles the report name (asking for it in the dialogue), opens the report,
// the plot data, the plot script and the switch table in this order, has
// their headers written and tells the console where each output goes.
OutputSink setUpOutputs(RunOptions& options, const AntennaTiming& timing);

}  // namespace probe
