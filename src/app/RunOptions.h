#pragma once

#include <cstdint>
#include <string>

#include "analysis/SwitchSelection.h"

namespace probe {

// The run's settings, from the command line or the dialogue.
struct RunOptions {
  std::string inputFile;  // name of the position log, all its characters; empty: none yet
  std::string antennaType = "Main";  // "Main" or "OBX " (four characters, as stored)
  bool plot = false;                 // run gnuplot on the plot script at the end
  std::int32_t maxSwitches =
      switchLimitOfAll;      // the analysis ends once this many switches were accepted
  bool oddOnly = false;      // analyse only the odd-numbered switches
  bool evenOnly = false;     // analyse only the even-numbered switches
  std::string reportFile;    // name of the analysis report, set by the output set-up
  bool interactive = false;  // started without arguments: the dialogue asks

  // The switches the analysis measures.
  SwitchSelection selection() const { return {maxSwitches, oddOnly, evenOnly}; }
};

}  // namespace probe
