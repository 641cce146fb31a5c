/*
 * Finds and ends the processes below this one. A scan of /proc gives parent and child pairs, which
 * are then walked from the ancestor downwards. To end them all, stopProcesses() is given a
 * callback that reaps and then lists again on each pass.
 */
#include "text/process/Descendants.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <vector>

#include "text/process/ProcessState.h"
#include "text/process/StopProcesses.h"

namespace probe {

std::vector<pid_t> descendantsOf(pid_t ancestor) {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    pid_t pid = 0;
    const auto [last, failed] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // Only a name that is a number throughout is a process; entries such as "self" are passed
    // over.
    if (failed != std::errc() || last != name.data() + name.size()) continue;
    if (const std::optional<ProcessState> state = processState(pid)) {
      children.emplace(state->parent, pid);
    }
  }
  // The list grows while it is walked: if 10 started 11 and 12, and 11 started 13, it becomes 10,
  // 11, 12, 13.
  std::vector<pid_t> found{ancestor};
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto [first, last] = children.equal_range(found[i]);
    for (auto child = first; child != last; ++child) found.push_back(child->second);
  }
  found.erase(found.begin());
  return found;
}

namespace {

void reapChildren() {
  int status;
  while (::waitpid(-1, &status, WNOHANG) > 0) {
  }
}

}  // namespace

void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void endDescendants(std::chrono::milliseconds grace) {
  stopProcesses(
      [] {
        // Reaping comes first, since an ended child stays in /proc until then and would be listed
        // as still to end.
        reapChildren();
        return descendantsOf(::getpid());
      },
      grace);
}

}  // namespace probe
