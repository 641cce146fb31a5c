#pragma once

#include <filesystem>

#include "kit/program/ProgramCall.h"
#include "kit/unpack/Compression.h"
#include "kit/unpack/UnpackEnding.h"

namespace probe {

// How the program's run in this process ended: the exit status the program
// would have ended with, and how the log's unpacking ended.
struct InProcessEnd {
  int status = 0;
  UnpackEnding unpack;
};

// The program's run on a log in this process (runHosted), in `call.folder`,
// which is the working folder while it runs: the folder then holds, byte
// for byte, what the program writes there when run on the same log under
// the same name, its console in `console` and its standard error in
// `errors`. A plain log is linked under LOGNAME; a compressed one is
// unpacked by a thread of this process into a pipe that LOGNAME leads to
// while the run lasts (LogFeed). One run at a time. Throws CommandError
// when the log, the link or the files cannot be made.
InProcessEnd runInProcess(const ProgramCall& call, const std::filesystem::path& log,
                          Compression compression, const std::filesystem::path& console,
                          const std::filesystem::path& errors);

}  // namespace probe
