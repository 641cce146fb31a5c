#include "kit/program/ProgramCall.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/AnalyseLog.h"
#include "kit/program/ProgramLogName.h"
#include "text/files/CommandError.h"
#include "text/files/WriteAll.h"
#include "text/process/Interruption.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// LOGNAME in the folder as a link to `target`; a link of that name left
// from before goes, anything else there is an error.
void makeLink(const fs::path& link, const fs::path& target) {
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(link, error))) fs::remove(link, error);
  error.clear();
  fs::create_symlink(target, link, error);
  if (error) throw CommandError(link.string() + ": " + error.message());
}

// An anonymous pipe, its ends closed here once the children have them.
struct Pipe {
  Pipe() {
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      throw CommandError(std::string("a pipe for the log: ") + std::strerror(errno));
    }
  }
  ~Pipe() {
    for (const int end : ends) {
      if (end >= 0) ::close(end);
    }
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int take(int end) {
    const int fd = ends[end];
    ends[end] = -1;
    return fd;
  }
  int ends[2] = {-1, -1};
};

}  // namespace

std::vector<std::string> ProgramCall::commandLine() const {
  std::vector<std::string> line{program, programArgument(logName)};
  line.insert(line.end(), words.begin(), words.end());
  return line;
}

int waitFor(ChildProcess& child, OnSignal onSignal) {
  if (onSignal == OnSignal::waitOn) return child.wait();
  stopIfInterrupted();
  const std::optional<int> status = child.waitUnlessInterrupted();
  if (!status) throw Interrupted(interruption());
  return *status;
}

ProgramEnd runOnFile(const ProgramCall& call, const fs::path& log,
                     const ChildProcess::Streams& streams, OnSignal onSignal) {
  std::error_code error;
  if (!fs::equivalent(log, call.logLink(), error)) makeLink(call.logLink(), log);
  ChildProcess program(
      {.arguments = call.commandLine(), .streams = streams, .folder = call.folder.string()});
  if (!program.started()) return {127, program.failure()};
  return {waitFor(program, onSignal), {}};
}

FedProgram::FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams)
    : link_(call.logLink()) {
  makeLink(link_, "/dev/fd/3");
  Pipe pipe;
  startProgram(call, streams, pipe.ends[0], {std::string(flushEachSwitchVariable) + "=1"});
  if (program_) feed_ = pipe.take(1);
}

FedProgram::FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams,
                       const std::vector<std::string>& unpack, const fs::path& log,
                       const fs::path& unpackErrors)
    : link_(call.logLink()) {
  makeLink(link_, "/dev/fd/3");
  Pipe pipe;
  ChildProcess::Streams unpackStreams{log.string(), {}, unpackErrors.string()};
  unpackStreams.outputDescriptor = pipe.ends[1];
  unpack_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
      .arguments = unpack, .streams = unpackStreams, .folder = call.folder.string()});
  if (!unpack_->started()) {
    failure_ = unpack_->failure();
    return;
  }
  // The decompressor has its end: the program sees the log's end once the
  // decompressor ends, however it ends.
  ::close(pipe.take(1));
  startProgram(call, streams, pipe.ends[0], {});
}

void FedProgram::startProgram(const ProgramCall& call, ChildProcess::Streams streams, int logEnd,
                              std::vector<std::string> environment) {
  streams.descriptor3 = logEnd;
  program_ = std::make_unique<ChildProcess>(ChildProcess::Launch{.arguments = call.commandLine(),
                                                                 .streams = streams,
                                                                 .folder = call.folder.string(),
                                                                 .environment = environment});
  if (!program_->started()) {
    failure_ = program_->failure();
    program_.reset();
  }
}

FedProgram::~FedProgram() {
  stop();
  std::error_code error;
  fs::remove(link_, error);
}

bool FedProgram::feed(std::string_view text) {
  if (feed_ < 0) return false;
  // A signal that ends the command ends the log too: the program sees its end.
  while (!writeAll(feed_, text, true)) {
    if (errno == EINTR && !interrupted()) continue;
    closeFeed();  // the program reads no more
    return false;
  }
  return true;
}

void FedProgram::closeFeed() {
  if (feed_ >= 0) ::close(feed_);
  feed_ = -1;
}

int FedProgram::finish(OnSignal onSignal) {
  closeFeed();
  const int status = program_ ? waitFor(*program_, onSignal) : 127;
  if (unpack_) unpackStatus_ = waitFor(*unpack_, onSignal);
  return status;
}

void FedProgram::stop() {
  closeFeed();
  if (program_) program_->stop();
  if (unpack_) unpack_->stop();
}

}  // namespace probe
