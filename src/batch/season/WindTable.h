#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace probe {

// The bins of wind speed that wind.csv has a row for, m/s, each from its
// low end (included) to its high end (not included).
struct WindBin {
  double low;
  double high;
  std::string_view name;
};
inline constexpr std::array<WindBin, 5> windBins{{
    {0, 3, "0-3"},
    {3, 6, "3-6"},
    {6, 9, "6-9"},
    {9, 12, "9-12"},
    {12, std::numeric_limits<double>::infinity(), "12+"},
}};

// The bin of a wind speed; none for one below 0 or not a number.
std::optional<std::size_t> windBinOf(double windSpeed);

// What the wind table takes of a switch: the row of its run's switches.csv.
struct WindSwitch {
  std::optional<double> settleTime;  // s
  std::optional<double> windowRms;   // total RMS over the window, arcsec
  std::optional<bool> peakPassed;
  std::optional<bool> stayPutPassed;
  std::optional<bool> rmsPassed;
};

// A row of wind.csv: one group's switches in one bin of wind speed.
struct WindRow {
  std::string group;
  std::size_t bin = 0;  // into windBins
  std::size_t switches = 0;
  std::size_t settledSwitches = 0;  // with a settle time
  // numpy's linear percentiles over the switches with a value.
  std::optional<double> settleTimeP50;
  std::optional<double> settleTimeP90;
  // Of the switches with all three verdicts, those with all three passed.
  std::optional<double> passFraction;
  std::optional<double> windowRmsP50;
};

// A settled switch as the wind picture shows it.
struct WindPoint {
  double windSpeed;   // m/s
  double settleTime;  // s
};

// The season's switches by group and wind speed, gathered one switch at a
// time: each keeps only its two figures, and the picture's points.
class WindTable {
 public:
  // The most points a group's picture shows: beyond them, every second,
  // fourth, ... settled switch in the order added, evenly over the season.
  static constexpr std::size_t mostPointsDrawn = 20'000;

  // A switch of `group` in a wind of `windSpeed` m/s (from the weather row
  // matched to it); one in no bin counts nowhere.
  void add(std::string_view group, double windSpeed, const WindSwitch& settled);

  // Groups in the order of their first switch, then bins by speed; a row
  // only for a bin that holds a switch.
  std::vector<WindRow> rows() const;

  // The groups in the same order, and what each one's picture shows: its
  // settled switches (all, or one in `pointStride`) of `settledSwitches`.
  const std::vector<std::string>& groups() const { return groups_; }
  struct Points {
    std::vector<WindPoint> points;
    std::size_t pointStride = 1;
    std::size_t settledSwitches = 0;
  };
  const Points& points(std::size_t group) const { return points_[group]; }

 private:
  struct Cell {
    std::size_t switches = 0;
    std::size_t judged = 0;  // with all three verdicts
    std::size_t passed = 0;  // all three TRUE
    std::vector<double> settleTimes;
    std::vector<double> windowRms;
  };
  // Looked up by a view, with no copy of the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::size_t groupNumber(std::string_view group);

  std::vector<std::string> groups_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> numbers_;
  std::size_t last_ = 0;  // the group of the switch added last: a run's switches come together
  std::vector<std::array<Cell, windBins.size()>> cells_;  // per group
  std::vector<Points> points_;
};

}  // namespace probe
