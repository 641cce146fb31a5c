#pragma once

#include <cstddef>

namespace probe {

// How many logs one job of GNU parallel runs. Every job costs a start of the
// worker and GNU parallel's own bookkeeping, some milliseconds, while a log
// takes about as long: groups of logs keep that cost small, yet enough jobs
// (four for each job slot) keep every slot busy to the end, and no group
// holds more than largestLogsPerJob logs, so that the progress bar moves.
// A stopped batch loses nothing of a group but the log it was analysing:
// each run is marked complete as it ends.
inline constexpr std::size_t largestLogsPerJob = 64;
std::size_t logsPerJob(std::size_t logCount, std::size_t jobSlots);

}  // namespace probe
