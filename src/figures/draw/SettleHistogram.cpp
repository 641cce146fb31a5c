/*
 * Gathers settle times in seconds and turns them into a gnuplot script; commands draws what is
 * held when it is called, so every add must come first.
 */
#include "figures/draw/SettleHistogram.h"

#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/HistogramPanel.h"
#include "kit/gnuplot/SvgTerminal.h"

namespace probe {

void SettleHistogram::add(const SwitchSettling& settling) {
  // A switch without a settle time is left out, so the title counts settled switches only. The
  // cast comes before the division to keep the fraction: 2500 ms is held as 2.5.
  if (settling.settleMs) times_.push_back(static_cast<double>(*settling.settleMs) / 1000);
}

std::string SettleHistogram::commands(std::string_view logName, double band) const {
  // Drawn by whichever gnuplot is free, after whatever it drew before.
  std::string c = "reset\n";
  c += svgTerminal(960, 540);
  c += "set output \"" + std::string(fileName) + "\"\n";
  const std::string title = std::string(logName) +
                            " --- settle times: " + std::to_string(times_.size()) +
                            " switches stayed within " + gnuplotNumber(band, 2) + " arcsec";
  const std::string mark = "specified settle time " + gnuplotNumber(settleTime_, 1) + " s";
  c += histogramPanel(times_, title, 0.1, HistogramMark{settleTime_, mark});
  return c + "unset output\n";
}

}  // namespace probe
