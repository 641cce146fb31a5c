#pragma once

#include <string_view>

#include "output/RunFileNames.h"

namespace probe {

// The batch's own files in a run folder, beside the log, its report and the
// program's files (runFiles).
namespace batchFile {

// The program's console output and standard error, the run's completion
// marker (written last), and the figures command's console output.
inline constexpr std::string_view console = "console.txt";
inline constexpr std::string_view errors = "errors.txt";
inline constexpr std::string_view marker = "complete";
inline constexpr std::string_view figuresConsole = "figures.txt";

}  // namespace batchFile

// True when a log of this name would meet one of the program's or the
// batch's files in its run folder.
bool isRunFile(std::string_view name);

}  // namespace probe
