#include "figures/draw/StepResponses.h"

#include <cstdio>

#include "kit/gnuplot/GnuplotNumber.h"

namespace probe {
namespace {

constexpr std::string_view dataName = "step-responses.dat";

}  // namespace

// The data: one block per switch, its lines the time after the switch (s),
// u / step and the parity (1 odd), blocks apart by a blank line.
StepResponses::StepResponses(std::string folder)
    : dataPath_(std::move(folder) + "/" + std::string(dataName)), data_(dataPath_) {}

void StepResponses::add(int number, std::span<const StepSample> step,
                        const StepResponse& response) {
  if (step.empty() || !response.step || !(*response.step > 0)) return;
  const bool azimuth = response.axis == StepResponse::Axis::azimuth;
  const double first = azimuth ? step.front().azimuth : step.front().elevation;
  // u / step is the error over the error at the switch, whatever its sign.
  const bool odd = number % 2 != 0;
  for (const StepSample& s : step) {
    const double error = azimuth ? s.azimuth : s.elevation;
    data_ << gnuplotNumber(static_cast<double>(s.ms - step.front().ms) / 1000, 3) << " "
          << gnuplotNumber(error / first, 6) << (odd ? " 1\n" : " 0\n");
  }
  data_ << "\n";
  ++curves_[odd ? 1 : 0];
}

std::string StepResponses::commands() {
  data_.close();
  std::string c = "reset\n";
  c += "set terminal svg size 960,540 dynamic noenhanced font \"sans-serif,13\" "
       "background \"#ffffff\"\n";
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
    plot += "\"" + std::string(dataName) + "\" using 1:($3 == " + std::to_string(parity) +
            " ? $2 : NaN) with lines lw 1 lc rgb \"" + std::string(colour) + "\" title \"" +
            std::string(title) + "\"";
  };
  curve(1, "#1f5fae", "odd switches");
  curve(0, "#d97b00", "even switches");
  // Without a step to draw, an empty frame that says so.
  if (plot.empty()) {
    plot = "set xrange [0:1]\nset yrange [-1:1]\nset label \"no step to draw\" at graph 0.5, "
           "graph 0.5 center\nplot NaN notitle";
  }
  c += plot + "\nunset output\n";
  return c;
}

void StepResponses::removeData() { std::remove(dataPath_.c_str()); }

}  // namespace probe
