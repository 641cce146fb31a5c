/*
 * Describes the batch's command line as a table that ties each option's names to a member of
 * BatchOptions, with its limits, default, help and manual text. Some entries name a function from
 * here that checks one value and returns it, perhaps altered, for storing. Once the options are
 * stored, completeBatchOptions adds the operands and the words after "--" and makes the checks
 * that need more than one option. Each check that fails throws, so a bad command line stops the
 * batch before it looks for logs or makes a folder.
 */
#include "batch/command/ReadBatchOptions.h"

#include <string_view>

#include "batch/command/GroupPattern.h"
#include "batch/season/DatePattern.h"
#include "kit/command/BandOption.h"
#include "kit/page/VisibleText.h"
#include "kit/program/ProgramWords.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// Being noreturn, it lets a check stand as a plain statement: the code after it may rely on the
// value having passed. The usage kind marks the error as one in the command line rather than in
// the work.
[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

// An ending of log names, as --extension gives it: ".dat" or "dat".
std::string nameEnding(const std::string& extension) {
  // A file's own name cannot hold a slash, so an ending with one could never match.
  if (extension.find('/') != std::string::npos) refuse("not a name ending: " + extension);
  // Both spellings are stored alike, with the dot. Only the first character decides: "dat.gz"
  // becomes ".dat.gz", and ".dat" stays as it is.
  return extension.front() == '.' ? extension : "." + extension;
}

// One of sbatch's options, in one word: a word without "-" would be read as
// the script sbatch is to run.
std::string sbatchWord(const std::string& word) {
  // Only the first character is tested, so "--time=60" passes while "60" is refused, as it would
  // be if "--time 60" were given as two words. An empty word is refused too.
  if (!word.starts_with('-')) {
    refuse("--slurm-option takes an option of sbatch in one word, such as --time=60, not \"" +
           visibleText(word) + "\"");
  }
  return word;
}

// With --slurm, Slurm places the jobs: GNU parallel's hosts and slots have
// no say.
void checkSlurm(const BatchOptions& options) {
  // Without --slurm nothing would read these two options, so they are refused rather than silently
  // ignored.
  if (!options.slurm) {
    // slurmTasks is optional for the sake of this test: giving --slurm-tasks 64 and leaving it out
    // both lead to 64 tasks at most, but only the first is refused here.
    if (options.slurmTasks || !options.slurmOptions.empty()) {
      refuse("--slurm-tasks and --slurm-option go with --slurm");
    }
    return;
  }
  // An empty member means the option was not given. For -j, empty also stands for one job per
  // core; a default value stored in jobs would make every batch with --slurm fail here.
  if (!options.sshLogins.empty() || !options.sshLoginFile.empty() ||
      !options.sshCommand.empty() || !options.jobs.empty()) {
    refuse("--slurm conflicts with -S, --sshloginfile, --ssh and -j: Slurm places the jobs");
  }
}

// Returns the text unchanged, since BatchOptions carries the pattern as a string. A pattern that
// is given but empty has no capture and is refused, so an empty member can only mean that --group
// was not given.
std::string groupPattern(const std::string& pattern) {
  // The temporary exists only for its constructor's check and is gone at the semicolon. The braces
  // matter: with parentheses the line would be read as declaring a variable called pattern.
  GroupPattern{pattern};  // refuses a pattern that cannot name groups
  return pattern;
}

// Works as groupPattern does: the object made here is only a check, and prepare builds the one in
// use from the stored text, if that is not empty.
std::string datePattern(const std::string& pattern) {
  DatePattern{pattern};  // refuses a pattern without three groups
  return pattern;
}

// The logs and folders, and the words for the program after "--".
void completeBatchOptions(BatchOptions& options, const GivenOptions& given) {
  // Runs after the table's options are stored, because the checks below read outputFolder, slurm
  // and jobs. Operands are taken in the order given, with no test here of whether each is a log or
  // a folder.
  options.inputs = given.operands;
  // The same words go to the program with every log, so they are checked once here, before any run
  // could stumble over them.
  checkProgramWords(given.afterDashes, "a batch");
  options.programWords = given.afterDashes;
  // Being empty counts as missing, so -o "" is refused like no -o at all. The first failed check
  // ends the reading: with neither folder nor logs given, the message speaks of the folder only.
  if (options.outputFolder.empty()) refuse("no output folder given (-o FOLDER)");
  if (options.inputs.empty()) refuse("no logs given");
  checkSlurm(options);
}

}  // namespace

// The table holds pointers to members, not values, so one table serves any number of BatchOptions
// objects. It is built at the first call, which C++ makes safe between threads, and is const from
// then on.
const OptionTable<BatchOptions>& batchOptionTable() {
  // Designated initializers have to follow the order in which the members are declared. For
  // --slurm-tasks, byDefault is text only: the member stays empty and runLogs fills in
  // defaultSlurmTasks, so the two must be changed together, whereas --baseline passes its 20 as a
  // value. The manual texts are roff: a line that begins with a dot is a request, so those lines
  // must stay unindented and no ordinary line may begin with a dot.
  static const OptionTable<BatchOptions> table{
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
               .value = text("FOLDER", &BatchOptions::outputFolder),
               .help = "where the run folders and results go (required)",
               .manual = "Made when missing.\n"},
              {.shortName = "-j",
               .longName = "--jobs",
               .value = relative("N", &BatchOptions::jobs, 0, largestJobCount),
               .byDefault = "one per core",
               .help = "jobs at once per host: N, +N or -N (cores plus or minus N) or N% of the "
                       "cores, {limits}"},
              {.shortName = "-S",
               .longName = "--sshlogin",
               .value = texts("LOGINS", &BatchOptions::sshLogins),
               .help = "run on these hosts, as GNU parallel's -S (\":\" is this host); they "
                       "must share the file system",
               .manual = R"(For example
.BR "\-S node1,node2,:" ,
where
.B :
is this machine, or
.BR "\-S \(aq4/ssh \-p 2222 node3\(aq" .
The hosts must share the file system with this machine under the same
paths, as cluster nodes do, with
.BR pointingProbeBatch ,
.B pointingRecoveryProbe
(and
.B pointingProbeFigures
for
.BR \-\-figures )
at the paths found here, since the jobs start them by those paths, and
with the decompressors the logs need on their
.BR PATH .
)"},
              {.longName = "--sshloginfile",
               .alias = "--slf",
               .value = text("FILE", &BatchOptions::sshLoginFile),
               .help = "hosts from a file, as GNU parallel's --sshloginfile"},
              {.longName = "--ssh",
               .value = text("COMMAND", &BatchOptions::sshCommand),
               .help = "the ssh command to reach the hosts"},
              {.longName = "--slurm",
               .value = flag(&BatchOptions::slurm),
               .help = "run the jobs as one Slurm job array (sbatch) on the cluster that "
                       "SLURM_CONF or the site names; the output folder and the programs must "
                       "be on a file system the nodes share",
               .manual = "See\n.BR SLURM .\n"},
              {.longName = "--slurm-tasks",
               .value = whole("N", &BatchOptions::slurmTasks, 1, largestJobCount),
               .byDefault = "64",
               .help = "with --slurm, the array's tasks at most, {limits}; each runs its share "
                       "of the logs"},
              {.longName = "--slurm-option",
               .value = texts("WORD", &BatchOptions::slurmOptions, {}, sbatchWord),
               .help = "with --slurm, hand WORD to sbatch as it stands, e.g. --partition=long"},
              {.shortName = "-e",
               .longName = "--extension",
               .value = texts("EXT", &BatchOptions::extensions, {".dat"}, nameEnding),
               .help = "in folders, logs are named *EXT",
               .manual = "The ending is taken with or without its leading dot.\n"},
              {.longName = "--figures",
               .value = flag(&BatchOptions::figures),
               .help = "draw each run's figures, linked from index.html",
               .manual = R"(Each run folder whose run ended with status 0 gets
.B pointingProbeFigures \-\-gnuplots 1
(one gnuplot a job, since the jobs already use every core), with the
batch's
.BR \-\-band .
)"},
              bandOption<BatchOptions>(),
              {.longName = "--group",
               .value = text("REGEX", &BatchOptions::groupPattern, {}, groupPattern),
               .help = "the first capture of REGEX in a log's name names its group, e.g. "
                       "'antennas/([^/]+)/'; others: \"other\"",
               .manual = R"(The expression is read as ECMAScript's, and matched against the
log's name as given or as found under a folder given; the groups make
.B groups.csv
and the pictures.
A log the expression does not match, or whose group captures nothing, is in
the group
.BR other .
The expression must have a group in parentheses.
)"},
              {.longName = "--date-pattern",
               .value = text("REGEX", &BatchOptions::datePattern, {}, datePattern),
               .help = "REGEX's first three groups are the year, month and day in a log's "
                       "path, e.g. 'night([0-9]{4})[.]([0-9]{2})[.]([0-9]{2})'",
               .manual = R"(It replaces the usual forms of a date in a log's path (see
.BR DATES ),
never a date that the log's records carry. The expression is read as
ECMAScript's; of its matches from the left, the last whose groups make a real
date with a year from 1900 to 2099 counts. A month or a day may have one
digit. Changing it only gathers again: no log is run again.
)"},
              {.longName = "--baseline",
               .value = whole("LOGS", &BatchOptions::baseline, 2, 1000000, std::size_t{20}),
               .help = "the first LOGS dated logs of each group make its baseline, {limits}",
               .manual = R"(Their mean and standard deviation are the level that each control
chart holds the later logs to (see
.BR "SEASON IN TIME" ).
Changing it only gathers again.
)"},
              {.longName = "--weather",
               .value = text("FILE", &BatchOptions::weatherFile),
               .help = "the site's weather, a CSV with columns time and wind_speed_m_s "
                       "(temperature_c too, if it has it): each switch gets its wind",
               .manual = R"(See
.BR WEATHER .
A file that cannot be read, or that lacks a
.B time
or a
.B wind_speed_m_s
column, stops the batch before any log runs, with status 2.
Changing it, or the file, only gathers again.
)"},
              {.longName = "--force",
               .value = flag(&BatchOptions::force),
               .help = "redo every run, also the complete ones"},
              {.longName = "--log-timeout",
               .value = seconds("SECONDS", &BatchOptions::logTimeout, 0, 86400, 60),
               .help = "stop the analysis of a log that reads and writes nothing for SECONDS, "
                       "{limits}; the log is then run alone, and its row says so",
               .manual = R"(A hang, not a long log, which reads on.
The log is then run once more, alone, by
.B pointingRecoveryProbe
in a process of its own; should that stop too, its row's status is 124 and
its error says so.
)"},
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
      .complete = completeBatchOptions};
  // The reference stays valid until the program ends, since the table is static; callers need not
  // copy it.
  return table;
}

}  // namespace probe
