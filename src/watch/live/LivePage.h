#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <span>
#include <string>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// figures/index.html while the watch runs, and each switch's picture beside
// it: the latest switches' lines, each linked to its picture, the failures
// among them marked, and a reload every few seconds. The page
// holds a fixed number of lines, so writing it costs the same at the first
// switch and the thousandth; the whole table is switches.csv. Once the
// watch ends, the figures command puts its own page in place, or end()
// writes this one without the reload.
class LivePage {
 public:
  static constexpr std::size_t linesShown = 50;
  static constexpr int reloadSeconds = 3;

  LivePage(std::filesystem::path runFolder, std::string logName);

  // A final switch: its picture is drawn from `samples`, the samples read up
  // to now, as the figures command draws it, and replaces an older one
  // whole; then its line (as printed without colour), linked to the
  // picture once drawn, goes on the page, which is written anew. A picture that cannot
  // be drawn is told once on standard error, and no more are drawn: the
  // lines go on.
  void add(const SwitchRecord& record, const SwitchSettling& settling,
           std::span<const PlotSample> samples, const std::string& line);
  // The watch is ending: the switches still to come are listed without
  // pictures, which the figures command draws with all the others. Called
  // from another thread than add().
  void stopDrawing() { drawing_ = false; }
  // The page as it stands, without the reload.
  void end() { write(false); }

 private:
  bool draw(const SwitchRecord& record, const SwitchSettling& settling,
            std::span<const PlotSample> samples);
  void write(bool live);

  std::filesystem::path file_;
  std::string logName_;
  std::string gnuplot_;              // as found
  std::atomic<bool> drawing_{true};  // no picture has failed, the watch not ending
  std::deque<std::string> lines_;
  long switches_ = 0;
  long failed_ = 0;
};

}  // namespace probe
