#include "kit/gnuplot/HistogramPanel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kit/gnuplot/GnuplotNumber.h"
#include "output/GnuplotQuote.h"

namespace probe {

std::string histogramPanel(std::span<const double> values, std::string_view title, double binWidth,
                           const std::optional<HistogramMark>& mark) {
  std::map<long long, long long> counts;
  double largest = mark ? mark->at : 0;
  for (const double value : values) {
    if (!std::isfinite(value)) continue;
    ++counts[static_cast<long long>(std::floor(value / binWidth))];
    largest = std::max(largest, value);
  }
  const double right = (std::floor(largest / binWidth) + 2) * binWidth;

  std::string c = "unset arrow\nunset label\n";
  c += "set title \"" + gnuplotQuote(title) + "\"\n";
  c += "set xlabel \"settle time after the switch (s)\"\nset ylabel \"switches\"\n";
  c += "set xrange [0:" + gnuplotNumber(right, 3) + "]\n";
  // Counts are whole: about eight ticks, never between two switches.
  long long most = 1;
  for (const auto& [bin, count] : counts) most = std::max(most, count);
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
