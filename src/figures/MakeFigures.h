#pragma once

#include "kit/run/FinishedRun.h"

namespace probe {

// Draws the run's figures (a picture per measured switch, the summary chart
// and the page) into a scratch folder, reading the plot data once, and puts
// the folder in place of figures/ only when all is drawn. Throws
// CommandError when the plot data is not of this run or gnuplot fails, and
// Interrupted on a signal; figures/ is then left as it was.
void makeFigures(const FinishedRun& run);

}  // namespace probe
