#include "batch/command/ReadBatchOptions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "batch/command/GroupPattern.h"
#include "kit/command/BandOption.h"
#include "kit/program/ProgramWords.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

}  // namespace

const OptionTable& batchOptionTable() {
  static const OptionTable table{
      .command = "pointingProbeBatch",
      .usage = R"(Usage: pointingProbeBatch -o FOLDER [OPTION]... LOG|FOLDER... [-- WORD...]
Runs pointingRecoveryProbe on every log, each in its own run folder under
FOLDER/runs, in parallel, and gathers the results in FOLDER: summary.csv,
switches.csv (every switch and how long it took to settle), groups.csv (with
--group), AnalysisFailures.All, index.html and pictures.
Logs may be plain or compressed (gzip, xz, zstd, bzip2: streamed to the
program, never unpacked to disk); in a folder, logs are the files named
*.dat (perhaps *.dat.gz ...) in it and its subfolders; a file reached by
two paths is one log, and a batch's output folder is never searched.
The WORDs after -- go to the program: obx or main, a switch limit or all,
odd, even or both, noplot.
)",
      .options =
          {
              {.shortName = "-o",
               .longName = "--output",
               .valueName = "FOLDER",
               .help = "where the run folders and results go (required)"},
              {.shortName = "-j",
               .longName = "--jobs",
               .valueName = "N",
               .number = OptionNumber::relative(0, largestJobCount),
               .help = "jobs at once per host: N, +N or -N (cores plus or minus N) or N% of the "
                       "cores, {limits} (default: one per core)"},
              {.shortName = "-S",
               .longName = "--sshlogin",
               .valueName = "LOGINS",
               .help = "run on these hosts, as GNU parallel's -S (\":\" is this host); they "
                       "must share the file system"},
              {.longName = "--sshloginfile",
               .alias = "--slf",
               .valueName = "FILE",
               .help = "hosts from a file, as GNU parallel's --sshloginfile"},
              {.longName = "--ssh",
               .valueName = "COMMAND",
               .help = "the ssh command to reach the hosts"},
              {.shortName = "-e",
               .longName = "--extension",
               .valueName = "EXT",
               .help = "in folders, logs are named *EXT (repeatable; default .dat)"},
              {.longName = "--figures", .help = "draw each run's figures, linked from index.html"},
              bandOption,
              {.longName = "--group",
               .valueName = "REGEX",
               .help = "the first capture of REGEX in a log's name names its group, e.g. "
                       "'antennas/([^/]+)/'; others: \"other\""},
              {.longName = "--force", .help = "redo every run, also the complete ones"},
              {.longName = "--log-timeout",
               .valueName = "SECONDS",
               .number = OptionNumber::above(0, 86400),
               .help = "stop the analysis of a log that reads and writes nothing for SECONDS, "
                       "{limits} (default 60); its row says so"},
          },
      .notes = R"(Run again with the same FOLDER to finish a stopped batch: a run is kept
while it ended with status 0 and its log, the programs' build, the program
words, --figures, --band and the run's files are as they were; any other
is redone.
Needs GNU parallel, gnuplot and the decompressors of the logs found.
SIGINT, SIGTERM or SIGHUP end every process of the batch; the results then
say which logs did not run. Exit status: 0 all runs ended with status 0,
1 some did not (or a folder could not be searched), 2 usage or setup error,
128 + N ended by signal N.
)",
      .takesOperands = true};
  return table;
}

BatchOptions readBatchOptions(const std::vector<std::string>& arguments) {
  const GivenOptions given = batchOptionTable().read(arguments);
  BatchOptions options;
  options.help = given.has("--help");
  options.version = given.has("--version");
  if (options.help || options.version) return options;
  options.inputs = given.operands;
  checkProgramWords(given.afterDashes, "a batch");
  options.programWords = given.afterDashes;
  options.outputFolder = given.text("--output").value_or("");
  options.jobs = given.text("--jobs").value_or("");
  options.sshLogins = given.texts("--sshlogin");
  options.sshLoginFile = given.text("--sshloginfile").value_or("");
  options.sshCommand = given.text("--ssh").value_or("");
  for (const std::string& extension : given.texts("--extension")) {
    if (extension.find('/') != std::string::npos) refuse("not a name ending: " + extension);
    options.extensions.push_back(extension.front() == '.' ? extension : "." + extension);
  }
  options.figures = given.has("--figures");
  options.force = given.has("--force");
  options.band = given.number("--band").value_or(options.band);
  if (const std::optional<double> seconds = given.number("--log-timeout")) {
    options.logTimeout = std::chrono::milliseconds(std::max(1LL, std::llround(*seconds * 1000)));
  }
  if (const std::optional<std::string> pattern = given.text("--group")) {
    GroupPattern{*pattern};  // refuses a pattern that cannot name groups
    options.groupPattern = *pattern;
  }
  if (options.outputFolder.empty()) refuse("no output folder given (-o FOLDER)");
  if (options.inputs.empty()) refuse("no logs given");
  return options;
}

}  // namespace probe
