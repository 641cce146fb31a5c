#include "figures/draw/StepResponses.h"

#include <cstdio>

#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"

namespace probe {
namespace {

// Even and odd switches' data.
constexpr std::string_view dataNames[2] = {"step-responses-even.dat", "step-responses-odd.dat"};

}  // namespace

// The data: one block per switch, its lines the time after the switch (s)
// and u / step, blocks apart by a blank line.
StepResponses::StepResponses(std::string folder)
    : dataPaths_{folder + "/" + std::string(dataNames[0]),
                 folder + "/" + std::string(dataNames[1])},
      data_{NewTextFile(dataPaths_[0]), NewTextFile(dataPaths_[1])} {}

void StepResponses::add(int number, std::span<const StepSample> step,
                        const StepResponse& response) {
  if (step.empty() || !response.step || !(*response.step > 0)) return;
  const bool azimuth = response.axis == StepResponse::Axis::azimuth;
  const double first = azimuth ? step.front().azimuth : step.front().elevation;
  // u / step is the error over the error at the switch, whatever its sign.
  const int parity = number % 2 != 0 ? 1 : 0;
  NewTextFile& data = data_[parity];
  for (const StepSample& s : step) {
    const double error = azimuth ? s.azimuth : s.elevation;
    data << gnuplotNumber(static_cast<double>(s.ms - step.front().ms) / 1000, 3) << " "
         << gnuplotNumber(error / first, 6) << "\n";
  }
  data << "\n";
  ++curves_[parity];
}

std::string StepResponses::commands() {
  data_[0].close();
  data_[1].close();
  std::string c = "reset\n";
  c += svgTerminal(960, 540);
  c += "set output \"" + std::string(fileName) + "\"\n";
  c += "set title \"Step responses: the error of the step's axis over its value at the "
       "switch\"\n";
  c += "set xlabel \"Time after the switch (s)\"\nset ylabel \"u / step\"\n";
  c += "set grid\nset key top right\n";
  c += "set arrow from graph 0, first 0 to graph 1, first 0 nohead dt 2 lw 2 lc rgb \"#000000\"\n";
  std::string plot;
  const auto curve = [&](int parity, std::string_view colour, std::string_view title) {
    if (curves_[parity] == 0) return;
    plot += plot.empty() ? "plot " : ", ";
    plot += "\"" + std::string(dataNames[parity]) + "\" using 1:2 with lines lw 1 lc rgb \"" +
            std::string(colour) + "\" title \"" + std::string(title) + "\"";
  };
  curve(1, "#1f5fae", "odd switches");
  curve(0, "#d97b00", "even switches");
  // Without a step to draw, an empty frame that says so.
  if (plot.empty()) {
    plot =
        "set xrange [0:1]\nset yrange [-1:1]\nset label \"no step to draw\" at graph 0.5, "
        "graph 0.5 center\nplot NaN notitle";
  }
  c += plot + "\nunset output\n";
  return c;
}

void StepResponses::removeData() {
  for (const std::string& path : dataPaths_) std::remove(path.c_str());
}

}  // namespace probe
