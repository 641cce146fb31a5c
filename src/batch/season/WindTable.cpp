/*
 * Sorts switches into cells by group and wind bin as they arrive and sums the cells up into rows
 * on request. Groups are numbered in the order they first appear, and the names, cells and points
 * are parallel vectors indexed by that number, so they must grow together. The points for the
 * picture are thinned as they come in, while the cells keep every finite figure for the
 * percentiles.
 */
#include "batch/season/WindTable.h"

#include <cmath>

#include "kit/settling/Percentiles.h"

namespace probe {

std::optional<std::size_t> windBinOf(double windSpeed) {
  // Written as a negation so that NaN, for which each comparison is false, is refused too.
  if (!(windSpeed >= 0)) return std::nullopt;
  for (std::size_t b = 0; b < windBins.size(); ++b) {
    if (windSpeed < windBins[b].high) return b;
  }
  return std::nullopt;  // infinity: no wind measured so
}

std::size_t WindTable::groupNumber(std::string_view group) {
  // The size is checked first because last_ is 0 before there is a group.
  if (last_ < groups_.size() && groups_[last_] == group) return last_;
  const auto at = numbers_.find(group);
  if (at != numbers_.end()) return last_ = at->second;
  numbers_.emplace(std::string(group), groups_.size());
  groups_.emplace_back(group);
  cells_.emplace_back();
  points_.emplace_back();
  return last_ = groups_.size() - 1;
}

void WindTable::add(std::string_view group, double windSpeed, const WindSwitch& settled) {
  const std::optional<std::size_t> bin = windBinOf(windSpeed);
  if (!bin) return;
  const std::size_t g = groupNumber(group);
  Cell& cell = cells_[g][*bin];
  ++cell.switches;
  if (settled.settleTime && std::isfinite(*settled.settleTime)) {
    cell.settleTimes.push_back(*settled.settleTime);
    // The points kept are the settled switches whose count is a multiple of
    // the stride; when they are too many, the stride doubles.
    Points& p = points_[g];
    // The count is tested before it goes up, so a group's first settled switch has count 0 and is
    // kept.
    if (p.settledSwitches++ % p.pointStride == 0) {
      p.points.push_back({windSpeed, *settled.settleTime});
      if (p.points.size() > mostPointsDrawn) {
        // Keeping the even places matches the doubled stride: 20,001 points at stride 1 become the
        // 10,001 with counts 0, 2, ... 20,000, and the next one kept is 20,002.
        for (std::size_t i = 0; 2 * i < p.points.size(); ++i) p.points[i] = p.points[2 * i];
        p.points.resize((p.points.size() + 1) / 2);
        p.pointStride *= 2;
      }
    }
  }
  if (settled.windowRms && std::isfinite(*settled.windowRms)) {
    cell.windowRms.push_back(*settled.windowRms);
  }
  // This asks only whether the verdicts are there; their values are read below.
  if (settled.peakPassed && settled.stayPutPassed && settled.rmsPassed) {
    ++cell.judged;
    if (*settled.peakPassed && *settled.stayPutPassed && *settled.rmsPassed) ++cell.passed;
  }
}

std::vector<WindRow> WindTable::rows() const {
  std::vector<WindRow> rows;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    for (std::size_t b = 0; b < windBins.size(); ++b) {
      const Cell& cell = cells_[g][b];
      if (cell.switches == 0) continue;
      const Spread settle = spreadOf(cell.settleTimes);
      std::optional<double> passFraction;
      // Without a judged switch there is no fraction, rather than 0 / 0.
      if (cell.judged > 0) {
        passFraction = static_cast<double>(cell.passed) / static_cast<double>(cell.judged);
      }
      rows.push_back({groups_[g], b, cell.switches, cell.settleTimes.size(), settle.p50, settle.p90,
                      passFraction, percentile(cell.windowRms, 50)});
    }
  }
  return rows;
}

}  // namespace probe
