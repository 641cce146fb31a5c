#pragma once

#include <string_view>

namespace probe {

// The two times that depend on the antenna type, in seconds. The compact
// type's values are the single-precision 1.8 and 2.3 widened to double, and
// every comparison and printed value uses them in that form.
struct AntennaTiming {
  double settleTime;      // the settle measurement after a switch
  double rmsWindowStart;  // the start of the RMS window after a switch
};

inline constexpr AntennaTiming mainTiming{1.5, 2.0};
inline constexpr AntennaTiming compactTiming{static_cast<double>(1.8f), static_cast<double>(2.3f)};

// The compact row when the type, trailing blanks ignored, is "OBX"; the main
// row for every other content.
AntennaTiming timingFor(std::string_view antennaType);

}  // namespace probe
