#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kit/program/ProgramCall.h"
#include "watch/live/LiveFile.h"
#include "watch/live/LivePage.h"

namespace probe {

// What a live run needs to know.
struct LiveSettings {
  std::string program;                    // pointingRecoveryProbe, as found
  std::string logName;                    // the log's name where the program runs (programLogName)
  std::vector<std::string> programWords;  // after the log's name
  std::filesystem::path runFolder;        // where the copies of the run's files are kept
  std::chrono::milliseconds interval;     // the longest wait between looks at a file
  bool csv = false;                       // rows of switches.csv instead of lines
  bool colour = false;                    // the lines go to a terminal
  LivePage* page = nullptr;               // with --figures: the page of the latest switches
};

// The analysis of the log while it is written: the real program, run in a
// hidden folder inside the run folder on the log's lines as they are
// passed to it (FedProgram, so its report has the log's name). It
// writes out its files after each switch; they are followed (LiveFile),
// copied into the run folder as they grow, and read side by side, one
// switch at a time, by the kit's readers, which print each switch's line
// and write its row of the run folder's switches.csv; with --figures, each
// switch's picture is drawn from its samples and its line put on the live
// page (LivePage). The work per switch is that switch's lines; nothing is
// read twice.
//
// The program's own failure log stays in the hidden folder, which goes
// with the live run.
class LiveRun {
 public:
  static constexpr std::string_view folderName = ".pointingProbeWatch.live";

  explicit LiveRun(const LiveSettings& settings);
  // Abandons the run if finish() was not called: the program is stopped,
  // the hidden folder removed.
  ~LiveRun();
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Passes complete lines of the log to the program; false once the
  // program no longer reads (it has ended, at a switch limit say).
  bool feed(std::string_view text);
  // The log is done: the program reads its end, and every switch it
  // measured is printed. Returns the number of the last switch printed.
  int finish();

 private:
  void report();
  void abandon();

  LiveSettings settings_;
  std::filesystem::path folder_;
  std::unique_ptr<FedProgram> program_;
  std::vector<std::unique_ptr<LiveFile>> files_;  // report, script, table, plot data
  std::thread reporter_;
  std::atomic<int> lastPrinted_{0};
  std::atomic<bool> ending_{false};  // abandoned: the reporter's errors are expected
  bool finished_ = false;
};

}  // namespace probe
