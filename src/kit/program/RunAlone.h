#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "kit/program/ProgramCall.h"
#include "kit/unpack/Compression.h"
#include "kit/unpack/UnpackEnding.h"

namespace probe {

// How the program's run in a process of its own ended.
struct AloneEnd {
  std::optional<int> status;  // none: it read and wrote nothing for too long, and was stopped
  std::string failure;        // why it could not start (status 127)
  UnpackEnding unpack;
};

// The program as a process of its own on a log, in `call.folder`: a plain
// log linked under LOGNAME, a compressed one unpacked by this process into
// a pipe the program inherits (LogFeed). It is waited for while it keeps
// reading or writing (waitWhileBusy): a crash is its exit status, a hang
// ends after `stall` without a byte moved. Throws CommandError when the
// log or the link cannot be made, Interrupted when a signal comes.
AloneEnd runAlone(const ProgramCall& call, const std::filesystem::path& log,
                  Compression compression, const ChildProcess::Streams& streams,
                  std::chrono::milliseconds stall);

}  // namespace probe
