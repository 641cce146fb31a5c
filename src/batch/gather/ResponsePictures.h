#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "kit/settling/RunSwitches.h"
#include "kit/gnuplot/DrawPicture.h"

namespace probe {

// The batch's pictures of how the season's switches answered their steps:
// every run's dwell spectrum, P(azimuth) + P(elevation), overlaid in its
// group's colour, and each switch's overshoot against its settle time,
// coloured by group. Gathered run by run as numbers only; the group names
// reach gnuplot quoted, as titles.
class ResponsePictures {
 public:
  static constexpr std::string_view spectraPicture = "spectra.svg";
  static constexpr std::string_view overshootPicture = "overshoot-settle-time.svg";

  // A run that ended well: its switches and its folder's spectrum.csv.
  void add(const std::string& group, const RunSwitches& switches,
           const std::filesystem::path& runFolder);

  // The gnuplot scripts, without terminal output.
  std::string spectraScript() const;
  std::string overshootScript() const;

  // Draws both into the output folder, each replacing the old one whole.
  // Throws CommandError when gnuplot fails.
  void draw(const std::filesystem::path& outputFolder, PictureDrawings& pictures) const;

 private:
  std::size_t groupIndex(const std::string& group);

  std::vector<std::string> groups_;   // in the order of their first run
  std::vector<std::size_t> spectra_;  // runs with a spectrum, per group
  std::vector<std::size_t> points_;   // switches with both figures, per group
  std::string spectrumLines_;         // "group frequency P", a blank line after each run
  std::string pointLines_;            // "group settle-time overshoot"
  // The frequencies drawn span the axis, Hz (none drawn: both 0).
  double lowestFrequency_ = 0, highestFrequency_ = 0;
};

}  // namespace probe
