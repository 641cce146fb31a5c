/*
 * Runs the program as a child process and gathers how both the run and any unpacking ended. A
 * plain log needs just the link; a packed one also needs a feed, whose reading end becomes the
 * child's descriptor 3.
 */
#include "kit/program/RunAlone.h"

#include <optional>

#include "kit/program/LogFeed.h"
#include "text/process/WaitWhileBusy.h"

namespace fs = std::filesystem;

namespace probe {

AloneEnd runAlone(const ProgramCall& call, const fs::path& log, Compression compression,
                  const ChildProcess::Streams& streams, std::chrono::milliseconds stall) {
  AloneEnd end;
  std::optional<LogFeed> feed;
  ChildProcess::Streams programStreams = streams;
  std::optional<PipeLogLink> pipeLink;
  if (compression == Compression::none) {
    linkLog(call.logLink(), log);
  } else {
    feed.emplace(log, compression);
    pipeLink.emplace(call.logLink(), "/dev/fd/3");
    programStreams.descriptor3 = feed->readEnd();
  }
  {
    ChildProcess program({.arguments = call.commandLine(),
                          .streams = programStreams,
                          .folder = call.folder.string()});
    // The child has its own copy by now; one kept open here would hide from the writing side that
    // the program no longer reads.
    if (feed) feed->closeReadEnd();
    if (!program.started()) {
      end.status = 127;
      end.failure = program.failure();
    } else {
      end.status = waitWhileBusy(program, stall);
    }
  }
  if (feed) end.unpack = feed->finish();
  return end;
}

}  // namespace probe
