#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/process/ChildProcess.h"

namespace probe {

// The one way the kit runs the analysis program on a log: in `folder`, as
//   PROGRAM ./LOGNAME WORDS...
// where LOGNAME (programLogName) is the log's name in that folder and the
// WORDS have been checked (checkProgramWords). The program writes its files
// into the folder and its report after LOGNAME, exactly as when a user runs
// it there on a log of that name.
struct ProgramCall {
  std::string program;             // pointingRecoveryProbe, as found
  std::filesystem::path folder;    // its working folder
  std::string logName;             // the log's name in the folder
  std::vector<std::string> words;  // after the log's name

  // The program's arguments: "./LOGNAME" and the words.
  std::vector<std::string> arguments() const;
  // The program and its arguments.
  std::vector<std::string> commandLine() const;
  std::filesystem::path logLink() const { return folder / logName; }
};

// How a wait for the program ends when a caught signal comes (Interruption):
// by throwing Interrupted, which stops what runs, or not at all.
enum class OnSignal : unsigned char { stop, waitOn };

// How a run of the program ended: its exit status, and why it could not
// start (status 127).
struct ProgramEnd {
  int status = 0;
  std::string failure;
};

// LOGNAME as a link to `target` (the log, or the pipe it comes through),
// unless it is that file already; a link of that name left from before goes,
// anything else there throws CommandError.
void linkLog(const std::filesystem::path& link, const std::filesystem::path& target);

// LOGNAME as a link to a pipe's name ("/dev/fd/N") for as long as this
// lives: it must not outlive the pipe, however the run ends.
class PipeLogLink {
 public:
  PipeLogLink(const std::filesystem::path& link, const std::filesystem::path& pipe);
  ~PipeLogLink();
  PipeLogLink(const PipeLogLink&) = delete;
  PipeLogLink& operator=(const PipeLogLink&) = delete;

 private:
  std::filesystem::path link_;
};

// The program on a log that is a file, to its end: LOGNAME is made a link
// to `log` unless it is that file already. `streams` take the program's
// console and standard error. Throws CommandError when the link cannot be
// made, Interrupted when a signal ends the wait (OnSignal::stop).
ProgramEnd runOnFile(const ProgramCall& call, const std::filesystem::path& log,
                     const ChildProcess::Streams& streams, OnSignal onSignal);

// The program on a log that this process hands it through a pipe the
// program inherits as descriptor 3, LOGNAME being a link to /dev/fd/3 for as
// long as this lives: nothing ever waits to open the pipe, and the program
// sees the log's end as soon as the feed ends. The program writes out its
// files once each switch has ended, for a reader who follows them.
class FedProgram {
 public:
  FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams);
  // Stops the program if it still runs; the link goes.
  ~FedProgram();
  FedProgram(const FedProgram&) = delete;
  FedProgram& operator=(const FedProgram&) = delete;

  // Why the program could not start; empty when it did.
  const std::string& failure() const { return failure_; }

  // Hands complete lines of the log to the program; false once it reads no
  // more (it has ended, at a switch limit say).
  bool feed(std::string_view text);
  // The log has ended: waits for the program to end and returns its exit
  // status; 127 when it could not start.
  int finish(OnSignal onSignal);
  // Stops the program now.
  void stop();

 private:
  void closeFeed();

  PipeLogLink link_;
  int feed_ = -1;  // the pipe's writing end
  std::unique_ptr<ChildProcess> program_;
  std::string failure_;
};

// The wait for a child, as `onSignal` asks.
int waitFor(ChildProcess& child, OnSignal onSignal);

}  // namespace probe
