/*
 * Prints a fixed usage text on standard output, from one string literal that the compiler joins
 * out of a piece per printed line; it reads no option and keeps no state.
 */
#include "batch/BatchHelp.h"

#include <cstdio>

namespace probe {

// Returns as usual once the text is written, so a caller that wants the program to end after the
// help has to end it itself. The defaults and exit statuses in the text are typed in, not taken
// from the code that applies them, and have to be edited along with it.
void batchHelp() {
  // fputs takes the text as it stands; as the format of a printf, the percent sign in "N% of the
  // cores" would begin a conversion. It adds no newline either, so each piece ends in its own, the
  // last one too.
  std::fputs(
      "Usage: pointingProbeBatch -o FOLDER [options] LOG|FOLDER... [-- WORD...]\n"
      "Runs pointingRecoveryProbe on every log, each in its own run folder under\n"
      "FOLDER/runs, in parallel, and gathers the results in FOLDER: summary.csv,\n"
      "AnalysisFailures.All, trend.svg (and index.html with --figures).\n"
      "Logs may be plain or compressed (gzip, xz, zstd, bzip2); in a folder, logs\n"
      "are the files named *.dat (perhaps *.dat.gz ...) in it and its subfolders.\n"
      "The WORDs after -- go to the program: obx or main, a switch limit or all,\n"
      "odd, even or both, noplot.\n"
      "\n"
      "  -o, --output FOLDER     where the run folders and results go (required)\n"
      "  -j, --jobs N            jobs at once per host: N, +N, -N or N% of the cores\n"
      "                          (default: one per core)\n"
      "  -S, --sshlogin LOGINS   run on these hosts, as GNU parallel's -S (\":\" is\n"
      "                          this host); they must share the file system\n"
      "      --sshloginfile FILE hosts from a file, as GNU parallel's --sshloginfile\n"
      "      --ssh COMMAND       the ssh command to reach the hosts\n"
      "  -e, --extension EXT     in folders, logs are named *EXT (repeatable;\n"
      "                          default .dat)\n"
      "      --figures           draw each run's figures and write index.html\n"
      "      --force             redo every run, also the complete ones\n"
      "  -h, --help              this text\n"
      "\n"
      "Run again with the same FOLDER to finish a stopped batch: complete runs are\n"
      "kept. Exit status: 0 all runs ended with status 0, 1 some did not,\n"
      "2 usage or setup error.\n",
      stdout);
}

}  // namespace probe
