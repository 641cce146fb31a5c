/*
 * Polls `left` every 5 milliseconds and signals what it returns: SIGTERM once for each pid during
 * the grace, SIGKILL on each pass after it.
 */
#include "text/process/StopProcesses.h"

#include <signal.h>

#include <set>
#include <thread>

namespace probe {

void stopProcesses(const std::function<std::vector<pid_t>()>& left,
                   std::chrono::milliseconds grace) {
  std::set<pid_t> asked;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const std::vector<pid_t> pids = left();
    if (pids.empty()) return;
    const auto waited = std::chrono::steady_clock::now() - start;
    // With a grace of 1000 ms, SIGKILL is repeated from 1 s on and the loop gives up after 6 s.
    if (waited > grace + std::chrono::seconds(5)) return;
    for (const pid_t pid : pids) {
      if (waited >= grace) {
        ::kill(pid, SIGKILL);
      } else if (asked.insert(pid).second) {
        ::kill(pid, SIGTERM);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace probe
