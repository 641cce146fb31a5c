#pragma once

#include <cstdint>
#include <string_view>

namespace probe {

// "AnalysisFailures.All", shared by every run in the working directory: each
// run appends one line with its three failure counts and its input name.
class FailureLog {
 public:
  // Opens the log for appending, writes the line in one piece (so that lines
  // of runs ending together never interleave) and closes it again.
  static void appendRun(std::int32_t peakFailures, std::int32_t stayPutFailures,
                        std::int32_t rmsFailures, std::string_view inputFile);
};

}  // namespace probe
