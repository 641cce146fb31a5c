/*
 * Starts the analysis program as a child process on a log that it sees under a name in its working
 * folder, a link to either a file or a pipe. A run on a file links, starts and waits in one call.
 * A fed run starts in its constructor, takes text through feed, and ends through finish or stop,
 * which close the writing end first so that the program can see the log end. A feed descriptor of
 * -1 means there is nothing left to write to, and a null child means that none started.
 */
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

// An anonymous pipe, its ends closed here once the children have them.
struct Pipe {
  Pipe() {
    // Close-on-exec keeps the writing end out of the program: with a copy of its own open, it
    // would never see the log end.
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
    // The -1 tells the destructor that this end now belongs to the caller.
    ends[end] = -1;
    return fd;
  }
  int ends[2] = {-1, -1};
};

}  // namespace

void linkLog(const fs::path& link, const fs::path& target) {
  std::error_code error;
  if (fs::equivalent(target, link, error)) return;
  if (fs::is_symlink(fs::symlink_status(link, error))) fs::remove(link, error);
  // A failed check or removal is not reported by itself: if the name is still occupied, making the
  // link fails and gives the reason.
  error.clear();
  fs::create_symlink(target, link, error);
  if (error) throw CommandError(link.string() + ": " + error.message());
}

PipeLogLink::PipeLogLink(const fs::path& link, const fs::path& pipe) : link_(link) {
  linkLog(link_, pipe);
}

PipeLogLink::~PipeLogLink() {
  std::error_code error;
  fs::remove(link_, error);
}

std::vector<std::string> ProgramCall::arguments() const {
  std::vector<std::string> line{programArgument(logName)};
  line.insert(line.end(), words.begin(), words.end());
  return line;
}

std::vector<std::string> ProgramCall::commandLine() const {
  std::vector<std::string> line{program};
  const std::vector<std::string> rest = arguments();
  line.insert(line.end(), rest.begin(), rest.end());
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
  linkLog(call.logLink(), log);
  ChildProcess program(
      {.arguments = call.commandLine(), .streams = streams, .folder = call.folder.string()});
  if (!program.started()) return {127, program.failure()};
  return {waitFor(program, onSignal), {}};
}

// The link is made before the pipe and the child, and as a finished member it is removed again if
// a later step throws.
FedProgram::FedProgram(const ProgramCall& call, const ChildProcess::Streams& streams)
    : link_(call.logLink(), "/dev/fd/3") {
  Pipe pipe;
  ChildProcess::Streams programStreams = streams;
  programStreams.descriptor3 = pipe.ends[0];
  program_ = std::make_unique<ChildProcess>(
      ChildProcess::Launch{.arguments = call.commandLine(),
                           .streams = programStreams,
                           .folder = call.folder.string(),
                           .environment = {std::string(flushEachSwitchVariable) + "=1"}});
  if (!program_->started()) {
    failure_ = program_->failure();
    program_.reset();
    return;
  }
  // Only the reading end is left for the pipe's destructor to close, so this process keeps no
  // reader of its own.
  feed_ = pipe.take(1);
}

FedProgram::~FedProgram() { stop(); }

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
  // The -1 lets finish, stop and the destructor follow one another without closing a descriptor
  // twice.
  feed_ = -1;
}

int FedProgram::finish(OnSignal onSignal) {
  closeFeed();
  return program_ ? waitFor(*program_, onSignal) : 127;
}

void FedProgram::stop() {
  closeFeed();
  if (program_) program_->stop();
}

}  // namespace probe
