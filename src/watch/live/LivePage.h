#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

namespace probe {

// figures/index.html while the watch runs: the latest switches' lines, the
// failures among them marked, and a reload every few seconds. The page
// holds a fixed number of lines, so writing it costs the same at the first
// switch and the thousandth; the whole table is switches.csv. Once the
// watch ends, the figures command puts its own page in place, or end()
// writes this one without the reload.
class LivePage {
 public:
  static constexpr std::size_t linesShown = 50;
  static constexpr int reloadSeconds = 3;

  LivePage(std::filesystem::path runFolder, std::string logName);

  // A final switch's line (as printed without colour): the page is written anew.
  void add(const std::string& line);
  // The page as it stands, without the reload.
  void end() { write(false); }

 private:
  void write(bool live);

  std::filesystem::path file_;
  std::string logName_;
  std::deque<std::string> lines_;
  long switches_ = 0;
  long failed_ = 0;
};

}  // namespace probe
