#pragma once

#include <string>
#include <vector>

namespace probe {

// The worker that GNU parallel starts, on this host or another, in the
// output folder: runs the plan's logs with the given numbers (from 1), one
// after the other, each in a fresh run folder, and marks each run finished
// at its end. It ends with GNU parallel, and a signal (SIGINT, SIGTERM,
// SIGHUP) ends its run and the run's processes, leaving the run unmarked.
// Its exit status is 0 when every log got a finished run, whatever the
// program's status; 1 when a run folder or a marker could not be written;
// 2 when the plan or a number is wrong; 128 plus the signal that ended it.
int runWorker(const std::string& planFile, const std::vector<std::string>& logNumbers);

}  // namespace probe
