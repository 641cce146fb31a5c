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

// The program on a log that is a file, to its end: LOGNAME is made a link
// to `log` unless it is that file already. `streams` take the program's
// console and standard error. Throws CommandError when the link cannot be
// made, Interrupted when a signal ends the wait (OnSignal::stop).
ProgramEnd runOnFile(const ProgramCall& call, const std::filesystem::path& log,
                     const ChildProcess::Streams& streams, OnSignal onSignal);

// The program on a log that comes through a pipe it inherits as descriptor
// 3, LOGNAME being a link to /dev/fd/3 for as long as this lives: nothing
// ever waits to open the pipe, and the program sees the log's end as soon
// as whatever writes it ends. What writes it is a decompressor (unpacking)
// or this process (feed).
class FedProgram {
 public:
  // The program reads what `feed` hands it, and writes out its files once
  // each switch has ended, for a reader who follows them.
  FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams);
  // The program reads what `unpack` (a decompressor's command line, run on
  // `log` as its standard input) writes; the decompressor's standard error
  // goes to `unpackErrors`.
  FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams,
             const std::vector<std::string>& unpack, const std::filesystem::path& log,
             const std::filesystem::path& unpackErrors);
  // Stops what still runs and removes the link.
  ~FedProgram();
  FedProgram(const FedProgram&) = delete;
  FedProgram& operator=(const FedProgram&) = delete;

  // Why the program, or its decompressor, could not start; empty when both did.
  const std::string& failure() const { return failure_; }

  // Hands complete lines of the log to the program; false once it reads no
  // more (it has ended, at a switch limit say).
  bool feed(std::string_view text);
  // The log has ended: waits for the program (and its decompressor) to end
  // and returns the program's exit status; 127 when it could not start.
  int finish(OnSignal onSignal);
  // The decompressor's exit status, once finish() has returned.
  int unpackStatus() const { return unpackStatus_; }
  // Stops the program and its decompressor now.
  void stop();

 private:
  void startProgram(const ProgramCall& call, ChildProcess::Streams streams, int logEnd,
                    std::vector<std::string> environment);
  void closeFeed();

  std::filesystem::path link_;
  int feed_ = -1;  // the pipe's writing end, when this process feeds it
  std::unique_ptr<ChildProcess> unpack_;
  std::unique_ptr<ChildProcess> program_;
  std::string failure_;
  int unpackStatus_ = 0;
};

// The wait for a child, as `onSignal` asks.
int waitFor(ChildProcess& child, OnSignal onSignal);

}  // namespace probe
