#pragma once

#include "analysis/AnalysisSink.h"
#include "analysis/AntennaTiming.h"
#include "analysis/RunTotals.h"
#include "analysis/SwitchSelection.h"
#include "log/SampleSource.h"

namespace probe {

// The main loop of the analysis: tags and reports every sample, recognises
// the switches, selects them by parity, has the measured ones tested and ends
// at the end of the samples or at the switch limit.
class SwitchDetector {
 public:
  static void run(SampleSource& source, const SwitchSelection& selection,
                  const AntennaTiming& timing, AnalysisSink& sink, RunTotals& totals);
};

}  // namespace probe
