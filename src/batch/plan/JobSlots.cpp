/*
 * Reads the job count's text as a number of slots on one host, then multiplies it by the number of
 * hosts.
 */
#include "batch/plan/JobSlots.h"

#include <algorithm>
#include <string>
#include <thread>

#include "text/reading/CountIn.h"
#include "text/files/ReadTextLines.h"

namespace probe {
namespace {

// On 8 cores "50%" gives 4, "+2" gives 10 and "-2" gives 6.
std::size_t slotsPerHost(const std::string& jobs, std::size_t cores) {
  if (jobs.empty()) return cores;
  const bool percent = jobs.back() == '%';
  const std::size_t begin = jobs.front() == '+' || jobs.front() == '-' ? 1 : 0;
  const std::string digits = jobs.substr(begin, jobs.size() - begin - (percent ? 1 : 0));
  // Text that countIn cannot read counts as 0: plain, it means one slot per core; as a percentage
  // it gives 0, which jobSlots raises to 1.
  const std::size_t n = countIn(digits, largestJobCount).value_or(0);
  if (percent) return cores * n / 100;
  if (jobs.front() == '+') return cores + n;
  // Compared first, as the unsigned difference would wrap below zero.
  if (jobs.front() == '-') return cores > n ? cores - n : 1;
  return n == 0 ? cores : n;  // 0: as many as can run
}

std::size_t hostCount(const BatchOptions& options) {
  std::size_t hosts = 0;
  for (const std::string& list : options.sshLogins) {
    // One host more than commas: "a,b,c" counts 3.
    hosts += 1 + static_cast<std::size_t>(std::count(list.begin(), list.end(), ','));
  }
  if (!options.sshLoginFile.empty()) {
    for (const std::string& line : readTextLines(options.sshLoginFile)) {
      if (!line.empty() && line.front() != '#') ++hosts;
    }
  }
  return std::max<std::size_t>(hosts, 1);
}

}  // namespace

std::size_t jobSlots(const BatchOptions& options) {
  const std::size_t cores = std::max(std::thread::hardware_concurrency(), 1u);
  return std::max<std::size_t>(slotsPerHost(options.jobs, cores), 1) * hostCount(options);
}

}  // namespace probe
