#include "watch/live/LiveRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "analysis/AntennaTiming.h"
#include "analysis/SettlingLimits.h"
#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SampleWindows.h"
#include "kit/finished/SwitchSequence.h"
#include "kit/program/ProgramLogName.h"
#include "kit/settling/SwitchSettling.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/process/Interruption.h"
#include "watch/live/SwitchLine.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

void print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

LiveRun::LiveRun(const LiveSettings& settings)
    : settings_(settings), folder_(settings.runFolder / folderName) {
  std::error_code error;
  fs::remove_all(folder_, error);  // left by a watch that was killed
  fs::create_directory(folder_, error);
  if (error) throw CommandError(folder_.string() + ": " + error.message());
  program_ = std::make_unique<FedProgram>(
      ProgramCall{settings_.program, folder_, settings_.logName, settings_.programWords},
      ChildProcess::Streams{"/dev/null", "/dev/null", (folder_ / "errors.txt").string()});
  if (!program_->failure().empty()) {
    const std::string why = program_->failure();
    abandon();
    throw CommandError(why);
  }

  const std::string reportName = programReportName(settings_.logName);
  const std::string names[] = {reportName, std::string(runFiles::plotScript),
                               std::string(runFiles::switchTable), std::string(runFiles::plotData)};
  try {
    const EndingSignalsHeld held;
    for (const std::string& name : names) {
      files_.push_back(std::make_unique<LiveFile>(
          (folder_ / name).string(), (settings_.runFolder / name).string(), settings_.interval));
    }
    reporter_ = std::thread([this] { report(); });
  } catch (...) {
    abandon();
    throw;
  }
}

LiveRun::~LiveRun() {
  if (!finished_) abandon();
}

bool LiveRun::feed(std::string_view text) { return program_->feed(text); }

// Reads the run's files as the program writes them, one switch at a time,
// in the reporter's thread.
void LiveRun::report() {
  try {
    SwitchSequence sequence(files_[0]->readerPath(), programArgument(settings_.logName),
                            files_[1]->readerPath(), files_[2]->readerPath());
    PlotDataReader plotData(files_[3]->readerPath());
    SampleWindows windows(plotData);
    const AntennaTiming timing = timingFor(sequence.antennaType());
    const double windowEnd = timing.rmsWindowStart + limits::rmsWindow;
    const fs::path table = settings_.runFolder / SwitchesCsv::fileName;
    std::error_code error;
    fs::remove(table, error);
    SwitchesCsv rows(table.string(), sequence.antennaType(), defaultSettlingBand);
    rows.flush();
    while (const std::optional<SwitchRecord> record = sequence.next()) {
      // Final once a sample at the end of the RMS window, or later, is read:
      // SampleWindows reads on to the first sample after the range asked.
      const double t = record->report.time.value;
      const auto samples = windows.around(t, record->marks.from, t + windowEnd - 0.0005);
      const SwitchSettling settling = rows.add(*record, samples);
      rows.flush();
      print(settings_.csv ? rows.lastRow()
                          : switchLine(*record, settling, timing, settings_.colour));
      if (settings_.page) {
        settings_.page->add(*record, settling, samples,
                            switchLine(*record, settling, timing, false));
      }
      lastPrinted_ = record->number;
    }
    rows.close();
  } catch (const CommandError& e) {
    if (!ending_) std::fprintf(stderr, "pointingProbeWatch: live analysis: %s\n", e.what());
  }
  // Whatever ended the reading, no file waits for it any more.
  for (const std::unique_ptr<LiveFile>& file : files_) file->stop();
}

void LiveRun::abandon() {
  ending_ = true;
  if (program_) program_->stop();
  for (const std::unique_ptr<LiveFile>& file : files_) file->abandon();
  if (reporter_.joinable()) reporter_.join();
  files_.clear();
  program_.reset();
  std::error_code error;
  fs::remove_all(folder_, error);
}

int LiveRun::finish() {
  // The switches still to be read are drawn by the figures command, soon.
  if (settings_.page) settings_.page->stopDrawing();
  const int status = program_->finish(OnSignal::waitOn);
  if (status != 0) ending_ = true;  // its files are cut short: the final run tells
  for (const std::unique_ptr<LiveFile>& file : files_) file->finish();
  if (reporter_.joinable()) reporter_.join();
  files_.clear();
  program_.reset();
  std::error_code error;
  fs::remove_all(folder_, error);
  finished_ = true;
  return lastPrinted_;
}

}  // namespace probe
