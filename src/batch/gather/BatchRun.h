#pragma once

#include <optional>
#include <string>

#include "batch/gather/RunResult.h"
#include "batch/season/UtcInstant.h"

namespace probe {

// One log of the batch with what its run gave, in the order the logs were
// given: what the result files are written from.
struct BatchRun {
  std::string logName;     // as given, or as found under a folder given
  std::string runFolder;   // relative to the output folder
  std::string reportName;  // in the run folder
  RunResult result;
  std::optional<UtcInstant> logStart;  // when the log's first sample was read, none without a date
};

}  // namespace probe
