#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/command/CommandDescription.h"
#include "kit/command/OptionTable.h"

namespace probe {

// What a command adds to the frame that runs it.
struct CommandFrame {
  // What the command says after its name when a signal ended it before its
  // work said more ("interrupted; figures/ is left as it was").
  std::string interrupted = "interrupted";
  // A way in for another program, not for people: when the first argument
  // is this word (the batch's "--worker"), the arguments after it go to
  // `hidden` instead of the option table.
  std::string_view hiddenWord = {};
  std::function<int(const std::vector<std::string>&)> hidden = {};
};

// The frame of every kit command, around its work `run`:
// - SIGPIPE is ignored: a reader that stops early (gnuplot, GNU parallel, a
//   pipe on standard output) shows as a failed write, not as our death;
// - the record layer's fatal conditions met on the files the kit's readers
//   open to throw them (OnFailure::throwError) are CommandErrors like any;
// - --help and --version are answered on standard output, from the table;
//   "--manual-options" alone writes the manual page's OPTIONS section, for
//   the build;
// - SIGINT, SIGTERM and SIGHUP are caught (Interruption.h) once the command
//   line has been read;
// - every exception is caught and reported in one line on standard error,
//   after the command's name from the table: "pointingProbeBatch: ...".
// The exit status: what `run` returns (0 done; 1 done, but some part
// failed); 2 for a wrong command line, a CommandError or any other error;
// 128 plus the signal when a signal ended the command, also when the error
// came after the signal. Never std::terminate.
int commandMain(const CommandDescription& description, int argc, const char* const* argv,
                const std::function<int(const GivenOptions&)>& run,
                const CommandFrame& frame = {});

template <class Settings, class Run>
int commandMain(const OptionTable<Settings>& table, int argc, const char* const* argv, Run run,
                const CommandFrame& frame = {}) {
  return commandMain(
      table.description(), argc, argv,
      [&](const GivenOptions& given) { return run(table.settings(given)); }, frame);
}

}  // namespace probe
