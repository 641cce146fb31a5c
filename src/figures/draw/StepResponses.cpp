#include "figures/draw/StepResponses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/gnuplot/SvgTerminal.h"
#include "output/GnuplotQuote.h"

namespace probe {
namespace {

constexpr std::string_view parityNames[2] = {"even", "odd"};

// The data file of one parity's curves from the `first` on.
std::string dataName(int parity, int first) {
  return "step-responses-" + std::string(parityNames[parity]) + "-" + std::to_string(first) +
         ".dat";
}

// u / step runs at least from 0 to 1 over the plot's 400-odd pixels, so a
// thousandth of the step is under half a pixel: thinning by it changes no
// pixel, and a curve that has settled shrinks to a few points.
constexpr double drawnTolerance = 0.001;

// Whether `middle` lies within `tolerance` in y of the line from `from` to
// `to`, between them in x.
bool nearLine(CurvePoint from, CurvePoint middle, CurvePoint to, double tolerance) {
  if (middle.x < from.x || middle.x > to.x) return false;
  if (to.x == from.x) {
    return middle.y >= std::min(from.y, to.y) - tolerance &&
           middle.y <= std::max(from.y, to.y) + tolerance;
  }
  const double onLine = from.y + (to.y - from.y) * (middle.x - from.x) / (to.x - from.x);
  return middle.y >= onLine - tolerance && middle.y <= onLine + tolerance;
}

}  // namespace

std::vector<CurvePoint> thinnedCurve(std::span<const CurvePoint> curve, double tolerance) {
  std::vector<CurvePoint> kept;
  if (curve.empty()) return kept;
  // From each kept point, the line reaches as far along as it passes near
  // every point it skips.
  std::size_t anchor = 0;
  kept.push_back(curve[0]);
  for (std::size_t end = 2; end < curve.size(); ++end) {
    bool near = true;
    for (std::size_t k = anchor + 1; k < end && near; ++k) {
      near = nearLine(curve[anchor], curve[k], curve[end], tolerance);
    }
    if (!near) {
      anchor = end - 1;
      kept.push_back(curve[anchor]);
    }
  }
  if (curve.size() > 1) kept.push_back(curve.back());
  return kept;
}

// The data: one block per switch, its lines the time after the switch (s)
// and u / step, blocks apart by a blank line.
StepResponses::StepResponses(std::string folder)
    : folder_(std::move(folder)), written_{dataName(0, 0), dataName(1, 0)} {
  for (int parity : {0, 1}) data_[parity].emplace(folder_ + "/" + dataName(parity, 0));
}

void StepResponses::add(int number, std::span<const StepSample> step,
                        const StepResponse& response) {
  if (step.empty() || !response.step || !(*response.step > 0)) return;
  const bool azimuth = response.axis == StepResponse::Axis::azimuth;
  const double first = azimuth ? step.front().azimuth : step.front().elevation;
  // u / step is the error over the error at the switch, whatever its sign.
  curve_.clear();
  for (const StepSample& s : step) {
    const double error = azimuth ? s.azimuth : s.elevation;
    curve_.push_back({static_cast<double>(s.ms - step.front().ms) / 1000, error / first});
  }
  const int parity = number % 2 != 0 ? 1 : 0;
  if (curves_[parity] > 0 && curves_[parity] % curvesPerPlot == 0) {
    // The next plot's curves go to a file of their own.
    data_[parity]->close();
    written_.push_back(dataName(parity, curves_[parity]));
    data_[parity].emplace(folder_ + "/" + written_.back());
  }
  NewTextFile& data = *data_[parity];
  for (const CurvePoint& p : thinnedCurve(curve_, drawnTolerance)) {
    data << gnuplotNumber(p.x, 3) << " " << gnuplotNumber(p.y, 6) << "\n";
    if (std::isfinite(p.y)) {
      lowest_ = std::min(lowest_, p.y);
      highest_ = std::max(highest_, p.y);
    }
    if (std::isfinite(p.x)) latest_ = std::max(latest_, p.x);
  }
  data << "\n";
  ++curves_[parity];
}

std::string StepResponses::commands(std::string_view runTitle) {
  data_[0]->close();
  data_[1]->close();
  std::string c = "reset\n";
  c += svgTerminal(960, 540);
  c += "set output \"" + std::string(fileName) + "\"\n";
  c += "set title \"" + gnuplotQuote(runTitle) +
       " --- step responses: the error of the step's axis over its value at the switch\"\n";
  c += "set xlabel \"Time after the switch (s)\"\nset ylabel \"u / step\"\n";
  c += "set grid\nset key top right\n";
  const int plots = (std::max(curves_[0], curves_[1]) + curvesPerPlot - 1) / curvesPerPlot;
  if (plots == 0) {
    // Without a step to draw, an empty frame that says so.
    c += "set xrange [0:1]\nset yrange [-1:1]\nset label \"no step to draw\" at graph 0.5, "
         "graph 0.5 center\nplot NaN notitle\nunset output\n";
    return c;
  }
  // Every plot on the same axes and in the same frame; the first draws the
  // frame and the key, the last the line at 0 above all curves.
  const double margin = (highest_ - lowest_) * 0.05;
  c += "set xrange [0:" + gnuplotNumber(latest_ > 0 ? latest_ : 1, 3) + "]\n";
  c += "set yrange [" + gnuplotNumber(lowest_ - margin, 6) + ":" +
       gnuplotNumber(highest_ + margin, 6) + "]\n";
  c += "set lmargin at screen 0.09\nset rmargin at screen 0.97\n"
       "set tmargin at screen 0.9\nset bmargin at screen 0.12\n";
  c += "set multiplot\n";
  constexpr std::string_view colours[2] = {"#d97b00", "#1f5fae"};
  constexpr std::string_view titles[2] = {"even switches", "odd switches"};
  for (int plot = 0; plot < plots; ++plot) {
    if (plot == plots - 1) {
      c += "set arrow from graph 0, first 0 to graph 1, first 0 nohead dt 2 lw 2 lc rgb "
           "\"#000000\"\n";
    }
    std::string curves;
    for (const int parity : {1, 0}) {
      if (curves_[parity] <= plot * curvesPerPlot) continue;
      curves += curves.empty() ? "plot " : ", ";
      curves += "\"" + dataName(parity, plot * curvesPerPlot) +
                "\" using 1:2 with lines lw 1 lc rgb \"" + std::string(colours[parity]) + "\" ";
      curves += plot == 0 ? "title \"" + std::string(titles[parity]) + "\"" : "notitle";
    }
    c += curves + "\n";
    if (plot == 0) {
      c += "unset title\nunset xlabel\nunset ylabel\nunset tics\nunset border\nunset grid\n"
           "unset key\n";
    }
  }
  c += "unset multiplot\nunset output\n";
  return c;
}

void StepResponses::removeData() {
  for (const std::string& name : written_) std::remove((folder_ + "/" + name).c_str());
}

}  // namespace probe
