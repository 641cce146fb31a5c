#include "kit/gnuplot/HistogramPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kit/gnuplot/GnuplotNumber.h"
#include "output/GnuplotQuote.h"

namespace probe {

namespace {

// The bin of a time, by its number from zero. Times are whole milliseconds
// and binned as such, so that a time on a bin's edge opens that bin: 0.3 s
// is in the bin from 0.3 s, where 0.3 / 0.1 in floating point gives 2.99…
long long binOf(double seconds, double binWidth) {
  const long long ms = std::llround(seconds * 1000);
  const long long width = std::max(1LL, std::llround(binWidth * 1000));
  return ms >= 0 ? ms / width : -((-ms + width - 1) / width);
}

// How many of `values` fall in each bin, by the bin's number from zero.
std::map<long long, long long> binCounts(std::span<const double> values, double binWidth) {
  std::map<long long, long long> counts;
  for (const double value : values) {
    if (std::isfinite(value)) ++counts[binOf(value, binWidth)];
  }
  return counts;
}

HistogramAxes axesOf(const std::map<long long, long long>& counts, double binWidth,
                     const std::optional<HistogramMark>& mark) {
  HistogramAxes axes;
  // A bin's width of room after the last bar, or after the mark.
  long long last = mark ? binOf(mark->at, binWidth) : 0;
  if (!counts.empty()) last = std::max(last, counts.rbegin()->first);
  axes.right = static_cast<double>(last + 2) * binWidth;
  for (const auto& [bin, count] : counts) axes.most = std::max(axes.most, count);
  return axes;
}

}  // namespace

HistogramAxes HistogramAxes::with(const HistogramAxes& other) const {
  return {std::max(right, other.right), std::max(most, other.most)};
}

HistogramAxes histogramAxes(std::span<const double> values, double binWidth,
                            const std::optional<HistogramMark>& mark) {
  return axesOf(binCounts(values, binWidth), binWidth, mark);
}

std::string histogramPanel(std::span<const double> values, std::string_view title, double binWidth,
                           const std::optional<HistogramMark>& mark, const HistogramAxes& shared) {
  const std::map<long long, long long> counts = binCounts(values, binWidth);
  const HistogramAxes axes = axesOf(counts, binWidth, mark).with(shared);

  std::string c = "unset arrow\nunset label\n";
  c += "set title \"" + gnuplotQuote(title) + "\"\n";
  c += "set xlabel \"settle time after the switch (s)\"\nset ylabel \"switches\"\n";
  c += "set xrange [0:" + gnuplotNumber(axes.right, 3) + "]\n";
  // Counts are whole: about eight ticks, never between two switches.
  const long long most = axes.most;
  const long long step = std::max(1LL, (most + 7) / 8);
  // Room above the highest bar for the key.
  c += "set yrange [0:" + std::to_string((most * 4 / 3 / step + 1) * step) + "]\n";
  c += "set xtics autofreq\nset ytics " + std::to_string(step) + "\nset grid ytics\n";
  c += "set key left top Left reverse opaque\n";
  c += "set boxwidth " + gnuplotNumber(binWidth * 0.9, 4) + " absolute\n";
  c += "set style fill solid 0.6 border -1\n";
  if (counts.empty()) {
    c += "set label 1 \"no switch settled\" at graph 0.5, graph 0.5 center\n";
  }
  // gnuplot wants something plotted besides a key entry.
  std::string plot = "plot NaN notitle";
  if (!counts.empty()) {
    c += "$bins << EOD\n";
    for (const auto& [bin, count] : counts) {
      c += gnuplotNumber((static_cast<double>(bin) + 0.5) * binWidth, 4) + " " +
           std::to_string(count) + "\n";
    }
    c += "EOD\n";
    plot += ", $bins using 1:2 with boxes lc rgb \"#1f5fae\" title \"switches\"";
  }
  if (mark) {
    // Drawn as an arrow, so that it spans the panel whatever the counts, and
    // named in the key by an entry of the same look.
    c += "set arrow from " + gnuplotNumber(mark->at, 3) + ", graph 0 to " +
         gnuplotNumber(mark->at, 3) + ", graph 1 nohead lt 1 lw 2 lc rgb \"#c81e1e\" dt 2\n";
    plot += ", keyentry with lines dt 2 lw 2 lc rgb \"#c81e1e\" title \"" +
            gnuplotQuote(mark->label) + "\"";
  }
  return c + plot + "\nunset arrow\nunset label\n";
}

}  // namespace probe
