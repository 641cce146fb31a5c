#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/gather/GroupTable.h"
#include "batch/gather/LogAxis.h"
#include "kit/gnuplot/DrawPicture.h"

namespace probe {

// What the batch's pictures of a season's settling are drawn from.
struct Season {
  // Every settle time by group; without --group one group of all logs.
  const GroupTable* groups = nullptr;
  bool grouped = false;
  // The settle time of the tests, for the logs' antenna type.
  double settleTime = 1.5;
  // Per log in log order: the median and 90th percentile of its settle times.
  std::vector<std::optional<double>> logP50;
  std::vector<std::optional<double>> logP90;
  // Per settled switch: "azimuth elevation error" lines, numbers only.
  std::string positions;
  std::size_t positionCount = 0;
  // Their ranges, for axes gnuplot need not guess (it warns of a range of
  // one value).
  double azimuthLow = 0, azimuthHigh = 0, elevationLow = 0, elevationHigh = 0;
};

// The most groups drawn side by side; more are pooled in one histogram and
// their figures go in the page's table of groups.
inline constexpr std::size_t mostGroupsDrawn = 8;

// The gnuplot scripts, without terminal output: a histogram of all settle
// times (one per group when there are up to eight groups), the median and
// 90th percentile per log along the logs' axis (`axis`, of the same logs),
// and the settle-time error against azimuth and against elevation with the
// 3 arcsec limit.
std::string settleTimesScript(const Season& season);
std::string settleTrendScript(const Season& season, const LogAxis& axis);
std::string settleErrorScript(const Season& season);

// Draws the three pictures with gnuplot into the output folder, each
// replacing the old one whole. Throws CommandError when gnuplot fails.
void drawSeason(const std::filesystem::path& outputFolder, const Season& season,
                const LogAxis& axis, PictureDrawings& pictures);

}  // namespace probe
