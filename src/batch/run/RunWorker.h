#pragma once

#include <string>
#include <vector>

namespace probe {

// The worker that GNU parallel starts, on this host or another: runs the
// plan's logs with the given numbers (from 1), one after the other, each in
// a fresh run folder, and marks each run complete at its end. Its exit
// status is 0 when every log got a complete run, whatever the program's
// status; 1 when a run folder could not be made; 2 when the plan or a
// number is wrong.
int runWorker(const std::string& planFile, const std::vector<std::string>& logNumbers);

}  // namespace probe
