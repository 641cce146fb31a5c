#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"
#include "kit/gnuplot/DrawPicture.h"

namespace probe {

// The gnuplot script that draws trend.svg: the error at the settle time, the
// window RMS and the failure counts of every log along the logs' axis
// (LogAxis: their start times, or their names), with the limits they are
// judged by. The data are inline, numbers only; names of logs appear only
// as the axis's quoted tic labels.
std::string trendScript(const std::vector<BatchRun>& runs);

// Draws trend.svg in the output folder with `gnuplot`, fed the script on
// its standard input. Throws a CommandError when gnuplot cannot be started
// or fails; the old trend.svg then stays.
void drawTrend(const std::filesystem::path& outputFolder, const std::vector<BatchRun>& runs,
               PictureDrawings& pictures);

}  // namespace probe
