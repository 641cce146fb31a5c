#pragma once

#include <optional>
#include <string>

#include "kit/finished/FinishedRun.h"

namespace probe {

// Draws the run's figures (a picture per measured switch with its entry and
// settle times marked, the summary chart, the histogram of settle times, the
// table of the switches and how each settled, switches.csv, and the page)
// into a scratch folder, the page and every picture titled `title` (a
// name from the run's files, made fit for display here), reading the plot data once, and puts the folder in
// place of figures/ only when all is drawn. `gnuplots` is the number of
// gnuplot processes that draw, by default one per core; never more than
// there are switches. A switch has settled once it keeps within `band`. Throws CommandError when
// the plot data is not of this run or gnuplot fails, and Interrupted on a signal; the gnuplots are
// then stopped, the scratch folder is removed and figures/ is left as it
// was.
void makeFigures(const FinishedRun& run, const std::string& title, std::optional<int> gnuplots,
                 double band);

}  // namespace probe
