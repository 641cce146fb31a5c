#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"

namespace probe {

// The gnuplot script that draws trend.svg: the error at the settle time, the
// window RMS and the failure counts of every log, in log order, with the
// limits they are judged by. The data are inline; no name of a log or a
// folder appears in it.
std::string trendScript(const std::vector<BatchRun>& runs);

// Draws trend.svg in the output folder with `gnuplot`, fed the script on
// its standard input. Throws a CommandError when gnuplot cannot be started
// or fails; the old trend.svg then stays.
void drawTrend(const std::filesystem::path& outputFolder, const std::vector<BatchRun>& runs,
               const std::string& gnuplot);

}  // namespace probe
