#pragma once

#include <string_view>

namespace probe {

// The files of a run folder besides the log and its report: the program's
// own, which it always writes into its working directory, and the batch's.
namespace runFile {

// The program's.
inline constexpr std::string_view plotData = "pointingProbePlot.dat";
inline constexpr std::string_view plotScript = "pointingProbe.gnuplot";
inline constexpr std::string_view switchTable = "switch.failures";
inline constexpr std::string_view failureLog = "AnalysisFailures.All";

// The batch's: the program's console output and standard error, the run's
// completion marker (written last) and the figures command's folder and
// console output.
inline constexpr std::string_view console = "console.txt";
inline constexpr std::string_view errors = "errors.txt";
inline constexpr std::string_view marker = "complete";
inline constexpr std::string_view figures = "figures";
inline constexpr std::string_view figuresConsole = "figures.txt";

}  // namespace runFile

// True when a log of this name would meet one of these files in its run
// folder.
bool isRunFile(std::string_view name);

}  // namespace probe
