/*
 * Keeps the command's usage text as one raw string literal and returns a view of it, without
 * copying or formatting anything.
 */
#include "batch/command/BatchUsage.h"

namespace probe {

// The view points into a string literal, which lasts as long as the program, so a caller may keep
// it. Its figures are typed in: the 100000 for -j repeats largestJobCount, and neither follows
// when the other is changed.
std::string_view batchUsage() {
  // Quotes, line breaks and backslashes in a raw literal count as typed, so the lines must stay
  // unindented and the text begins right after the opening parenthesis to avoid an empty first
  // line. It ends at the first closing parenthesis directly followed by a double quote, a pair the
  // text itself must therefore not contain. As for its last line, SIGINT, signal 2, gives status
  // 130.
  return R"(Usage: pointingProbeBatch -o FOLDER [options] LOG|FOLDER... [-- WORD...]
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

  -o, --output FOLDER     where the run folders and results go (required)
  -j, --jobs N            jobs at once per host: N, +N, -N or N% of the cores
                          (default: one per core; N at most 100000)
  -S, --sshlogin LOGINS   run on these hosts, as GNU parallel's -S (":" is
                          this host); they must share the file system
      --sshloginfile FILE hosts from a file, as GNU parallel's --sshloginfile
      --ssh COMMAND       the ssh command to reach the hosts
  -e, --extension EXT     in folders, logs are named *EXT (repeatable;
                          default .dat)
      --figures           draw each run's figures, linked from index.html
      --band ARCSEC       a switch has settled once it stays within this
                          band (default 3, the peak limit)
      --group REGEX       the first capture of REGEX in a log's name names
                          its group, e.g. 'antennas/([^/]+)/'; others: "other"
      --force             redo every run, also the complete ones
  -h, --help              this text

Run again with the same FOLDER to finish a stopped batch: a run is kept
while it ended with status 0 and its log, the programs' build, the program
words, --figures, --band and the run's files are as they were; any other
is redone.
Needs GNU parallel, gnuplot and the decompressors of the logs found.
SIGINT, SIGTERM or SIGHUP end every process of the batch; the results then
say which logs did not run. Exit status: 0 all runs ended with status 0,
1 some did not (or a folder could not be searched), 2 usage or setup error,
128 + N ended by signal N.
)";
}

}  // namespace probe
