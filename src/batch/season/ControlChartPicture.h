#pragma once

#include <span>
#include <string>
#include <string_view>

#include "batch/season/SeasonChart.h"

namespace probe {

// The gnuplot script, with its terminal, of one group's control chart: a
// panel per metric over the dates of its logs, with the values, the EWMA,
// its upper limit and the baseline's mean, and the change and the alarm
// marked by vertical lines (named with their dates in the key). A metric
// without a chart says why. The data are numbers only; the group's name
// reaches gnuplot quoted, as a title.
std::string controlChartScript(const SeasonChart& season, std::span<const SeasonLog> logs,
                               std::string_view group);

}  // namespace probe
