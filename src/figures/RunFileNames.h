#pragma once

#include <string_view>

namespace probe::figures {

// The fixed names of the files an analysis run leaves in its working folder,
// and of the folder the figures go to.
namespace runFiles {

inline constexpr std::string_view plotData = "pointingProbePlot.dat";
inline constexpr std::string_view plotScript = "pointingProbe.gnuplot";
inline constexpr std::string_view switchTable = "switch.failures";
inline constexpr std::string_view failureLog = "AnalysisFailures.All";
inline constexpr std::string_view figuresFolder = "figures";

}  // namespace runFiles
}  // namespace probe::figures
