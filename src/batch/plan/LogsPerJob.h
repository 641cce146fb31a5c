#pragma once

#include <cstddef>

namespace probe {

// How many logs one job of GNU parallel runs. Every job costs a start of the
// worker and GNU parallel's own bookkeeping, some milliseconds, while a log
// takes about as long: groups of logs keep that cost small, yet enough jobs
// (four for each job slot) keep every slot busy to the end, and no group
// holds more than 32 logs, so that the progress bar moves and a stopped
// batch loses little.
std::size_t logsPerJob(std::size_t logCount, std::size_t jobSlots);

}  // namespace probe
