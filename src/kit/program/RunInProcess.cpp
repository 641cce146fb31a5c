/*
 * Runs the program's code inside this process, with its console and standard error going to two
 * files. The log appears in the folder as a link, either to the file itself or to the reading end
 * of a pipe that the unpacking fills. The working folder is changed just around the run, and the
 * unpacking is finished after it.
 */
#include "kit/program/RunInProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RunProgram.h"
#include "kit/program/LogFeed.h"
#include "text/files/CommandError.h"
#include "text/files/WorkingFolder.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// A file the run writes from its start, closed however the run ends.
class RunStream {
 public:
  explicit RunStream(const fs::path& file)
      : fd_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    // A throw here skips the destructor, so close never gets a failed descriptor.
    if (fd_ < 0) throw CommandError(file.string() + ": " + std::strerror(errno));
  }
  ~RunStream() { ::close(fd_); }
  RunStream(const RunStream&) = delete;
  RunStream& operator=(const RunStream&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

InProcessEnd runInProcess(const ProgramCall& call, const fs::path& log, Compression compression,
                          const fs::path& console, const fs::path& errors) {
  // Both files are opened before the working folder changes, so relative paths mean what they
  // meant to the caller.
  const RunStream consoleFile(console);
  const RunStream errorsFile(errors);
  std::optional<LogFeed> feed;
  std::optional<PipeLogLink> pipeLink;
  if (compression == Compression::none) {
    linkLog(call.logLink(), log);
  } else {
    feed.emplace(log, compression);
    // The reader is this same process, so the link names the feed's own descriptor number, not a
    // fixed 3.
    pipeLink.emplace(call.logLink(), "/dev/fd/" + std::to_string(feed->readEnd()));
  }
  const std::vector<std::string> words = call.arguments();
  // These views point into the strings of words, which must outlive the run.
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  InProcessEnd end;
  {
    const WorkingFolder here(call.folder);
    end.status = runHosted(arguments, consoleFile.fd(), errorsFile.fd());
  }
  if (feed) end.unpack = feed->finish();
  return end;
}

}  // namespace probe
