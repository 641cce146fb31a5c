/*
 * Builds the gnuplot script for the dwell spectrum as one string and runs nothing itself. Settings
 * come first, then the densities as an inline data block, then the plot that reads its columns, so
 * the picture needs no data file.
 */
#include "figures/draw/PowerDensityPicture.h"

#include "kit/gnuplot/SvgTerminal.h"
#include "output/GnuplotQuote.h"
#include "text/writing/PlainDecimal.h"

namespace probe {

std::string spectrumPicture::commands(std::string_view runTitle, const RunSpectrum& spectrum) {
  std::string c = "reset\n";
  c += svgTerminal(960, 540);
  c += "set output \"" + std::string(fileName) + "\"\n";
  c += "set title \"" + gnuplotQuote(runTitle) + " --- error spectrum while the antenna dwells (" +
       std::to_string(spectrum.segments) + " segments of " +
       std::to_string(DwellPowerDensity::segmentLength) + " samples)\"\n";
  c += "set logscale xy\nset format y \"%g\"\nset grid\nset key top right\n";
  c += "set xlabel \"Frequency (Hz)\"\nset ylabel \"PSD (arcsec^2/Hz)\"\n";
  c += "set arrow from first 1, graph 0 to first 1, graph 1 nohead dt 2 lw 2 lc rgb \"#000000\"\n";
  c += "set label \"1 Hz\" at first 1, graph 0.95 offset 0.5,0\n";
  // The axis spans the frequencies drawn, no empty decade after the last.
  if (spectrum.frequency.size() > 2) {
    // Entry 1 is the lowest frequency drawn. With only two entries it would also be the last and
    // the range would have no width, so gnuplot is then left to choose.
    c += "set xrange [" + roundedDecimal(spectrum.frequency[1]) + ":" +
         roundedDecimal(spectrum.frequency.back()) + "]\n";
  }
  // Densities of 0 have no place on the logarithmic scale.
  c += "$spectrum << EOD\n";
  // Starts at 1 to leave out 0 Hz; azimuth and elevation are read by the same index and must be as
  // long as frequency.
  for (std::size_t k = 1; k < spectrum.frequency.size(); ++k) {
    // A density that is itself NaN fails this test as well. The row stays, so one axis can have a
    // gap where the other has a point.
    const auto shown = [](double p) { return p > 0 ? roundedDecimal(p) : std::string("NaN"); };
    c += roundedDecimal(spectrum.frequency[k]) + " " + shown(spectrum.azimuth[k]) + " " +
         shown(spectrum.elevation[k]) + "\n";
  }
  c += "EOD\n";
  c += "plot $spectrum using 1:2 with linespoints pt 7 ps 0.5 lw 2 lc rgb \"#1f5fae\" "
       "title \"azimuth\", $spectrum using 1:3 with linespoints pt 7 ps 0.5 lw 2 "
       "lc rgb \"#c81e1e\" title \"elevation\"\n";
  return c + "unset output\n";
}

}  // namespace probe
