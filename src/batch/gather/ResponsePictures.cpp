/*
 * Gathers plot data as text, one line per spectrum point and one per switch, and wraps it in
 * gnuplot scripts. Each data line starts with its group's index, by which the scripts filter the
 * lines and pick the colour. `add` has to see all the runs before `draw`, since the scripts hold
 * only what has been gathered by then.
 */
#include "batch/gather/ResponsePictures.h"

#include <algorithm>

#include "kit/gnuplot/DrawPicture.h"
#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "kit/page/VisibleText.h"
#include "kit/response/PowerDensityTables.h"
#include "output/GnuplotQuote.h"
#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

// Colours told apart also by people with the commoner colour blindnesses;
// a ninth group takes the first one again.
constexpr std::string_view palette[] = {"#0072b2", "#e69f00", "#009e73", "#cc79a7",
                                        "#56b4e9", "#d55e00", "#f0e442", "#000000"};

// Both scripts pass the same group index, so a group keeps its colour across the two pictures even
// when one of them leaves it out.
std::string colourOf(std::size_t group) { return std::string(palette[group % std::size(palette)]); }

std::string terminal() { return svgTerminal(960, 540) + "set output\nset encoding utf8\n"; }

}  // namespace

// Looks the group up, or appends it with zeroed counters. The three vectors grow together here, so
// one index fits them all: with "a" and "b" known, a new "c" gets index 2.
std::size_t ResponsePictures::groupIndex(const std::string& group) {
  const auto found = std::find(groups_.begin(), groups_.end(), group);
  if (found != groups_.end()) return static_cast<std::size_t>(found - groups_.begin());
  groups_.push_back(group);
  spectra_.push_back(0);
  points_.push_back(0);
  return groups_.size() - 1;
}

void ResponsePictures::add(const std::string& group, const RunSwitches& switches,
                           const std::filesystem::path& runFolder) {
  const std::size_t index = groupIndex(group);
  const std::string tag = std::to_string(index) + " ";
  for (const SwitchSettlingRow& f : switches.figures) {
    if (!f.settleTime || !f.overshootPercent) continue;
    pointLines_ +=
        tag + gnuplotNumber(*f.settleTime, 3) + " " + roundedDecimal(*f.overshootPercent) + "\n";
    ++points_[index];
  }
  auto table = CsvTableReader<SpectrumColumn>::open((runFolder / spectrumCsv::fileName).string());
  if (!table) return;
  std::string lines;
  std::size_t rows = 0;
  SpectrumRow row;
  // The first row is dropped by its position, not its value, so the table has to start with its 0
  // Hz row.
  while (table->next(row)) {
    // 0 Hz has no place on a logarithmic scale.
    if (++rows == 1) continue;
    const std::optional<double> frequency = numberIn(row[SpectrumColumn::frequency]);
    const std::optional<double> azimuth = numberIn(row[SpectrumColumn::azimuth]);
    const std::optional<double> elevation = numberIn(row[SpectrumColumn::elevation]);
    if (!frequency || !azimuth || !elevation) continue;
    const double power = *azimuth + *elevation;
    // The PSD axis is logarithmic too; written this way, the test also drops a NaN.
    if (!(power > 0)) continue;
    lines += tag + roundedDecimal(*frequency) + " " + roundedDecimal(power) + "\n";
    const bool first = highestFrequency_ == 0;
    lowestFrequency_ = first ? *frequency : std::min(lowestFrequency_, *frequency);
    highestFrequency_ = std::max(highestFrequency_, *frequency);
  }
  if (rows < 2) return;
  // The blank line ends the run's curve: gnuplot would otherwise join its last point to the first
  // of the same group's next run.
  spectrumLines_ += lines + "\n";
  ++spectra_[index];
}

std::string ResponsePictures::spectraScript() const {
  std::string s = terminal();
  s += "$spectra << EOD\n" + spectrumLines_ + "EOD\n";
  s += "set title \"Error spectrum of every run while dwelling, P(azimuth) + P(elevation)\"\n";
  s += "set xlabel \"Frequency (Hz)\"\nset ylabel \"PSD (arcsec^2/Hz)\"\n";
  s += "set logscale xy\nset format y \"%g\"\nset grid\nset key top right\n";
  s += "set arrow from first 1, graph 0 to first 1, graph 1 nohead dt 2 lw 2 lc rgb \"#000000\"\n";
  std::string plot;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    if (spectra_[g] == 0) continue;
    // Each group reads the whole block and turns the other groups' lines into NaN, which gnuplot
    // doesn't draw: for index 1 the filter is `$1 == 1 ? $3 : NaN`.
    plot += plot.empty() ? "plot " : ", ";
    plot += "$spectra using 2:($1 == " + std::to_string(g) +
            " ? $3 : NaN) with lines lw 1 lc rgb \"" + colourOf(g) + "\" title \"" +
            gnuplotQuote(visibleText(groups_[g])) + "\"";
  }
  // With a single frequency both ends would be equal, so the range is then left to gnuplot.
  if (!plot.empty() && highestFrequency_ > lowestFrequency_) {
    // The axis ends with the last frequency drawn, no empty decade after it.
    s += "set xrange [" + roundedDecimal(lowestFrequency_) + ":" +
         roundedDecimal(highestFrequency_) + "]\n";
  }
  if (plot.empty()) {
    // The log scale has to go first, as it can't show a range that starts at 0. The NaN plot below
    // is there because gnuplot shows a label only along with a plot.
    s += "unset logscale\nset xrange [0:1]\nset yrange [0:1]\n"
         "set label \"no run dwelt long enough for a segment\" at graph 0.5, graph 0.5 center\n";
    plot = "plot NaN notitle";
  }
  return s + plot + "\n";
}

std::string ResponsePictures::overshootScript() const {
  std::string s = terminal();
  s += "$switches << EOD\n" + pointLines_ + "EOD\n";
  s += "set title \"Overshoot against settle time, one point per switch\"\n";
  s += "set xlabel \"settle time (s)\"\nset ylabel \"overshoot (% of the step)\"\n";
  s += "set grid\nset key top right\nset xrange [0:*]\nset yrange [0:*]\n";
  std::string plot;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    if (points_[g] == 0) continue;
    plot += plot.empty() ? "plot " : ", ";
    plot += "$switches using 2:($1 == " + std::to_string(g) +
            " ? $3 : NaN) with points pt 7 ps 0.6 lc rgb \"" + colourOf(g) + "\" title \"" +
            gnuplotQuote(visibleText(groups_[g])) + "\"";
  }
  if (plot.empty()) {
    // These fixed ranges replace the open ones set above, which gnuplot can't scale without data.
    s += "set xrange [0:1]\nset yrange [0:1]\n"
         "set label \"no settled switch\" at graph 0.5, graph 0.5 center\n";
    plot = "plot NaN notitle";
  }
  return s + plot + "\n";
}

void ResponsePictures::draw(const std::filesystem::path& outputFolder,
                            PictureDrawings& pictures) const {
  pictures.draw(outputFolder, spectraPicture, spectraScript());
  pictures.draw(outputFolder, overshootPicture, overshootScript());
}

}  // namespace probe
