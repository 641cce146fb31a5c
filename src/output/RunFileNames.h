#pragma once

#include <string_view>

namespace probe {

// The fixed names of the files an analysis run writes in its working folder
// (the report goes next to the log, under a name of its own), and of the
// folder and page the figures command adds to it.
namespace runFiles {

inline constexpr std::string_view plotData = "pointingProbePlot.dat";
inline constexpr std::string_view plotScript = "pointingProbe.gnuplot";
inline constexpr std::string_view switchTable = "switch.failures";
inline constexpr std::string_view failureLog = "AnalysisFailures.All";
inline constexpr std::string_view figuresFolder = "figures";
inline constexpr std::string_view figuresPage = "index.html";  // in the figures folder

}  // namespace runFiles
}  // namespace probe
