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

#include "text/files/ReadFile.h"
#include "text/process/StopProcesses.h"

namespace probe {
namespace {

// The parent of a process, from /proc/PID/stat: the field after the state,
// which follows the name in parentheses (the name may hold any byte).
pid_t parentOf(const std::string& pid) {
  const std::string stat = readFile("/proc/" + pid + "/stat", 512).value_or("");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 >= stat.size()) return 0;
  const char* begin = stat.data() + close + 4;  // ") S " then the parent
  pid_t parent = 0;
  std::from_chars(begin, stat.data() + stat.size(), parent);
  return parent;
}

std::vector<pid_t> descendants() {
  std::multimap<pid_t, pid_t> children;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    pid_t pid = 0;
    const auto [last, failed] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (failed != std::errc() || last != name.data() + name.size()) continue;
    children.emplace(parentOf(name), pid);
  }
  std::vector<pid_t> found{::getpid()};
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto [first, last] = children.equal_range(found[i]);
    for (auto child = first; child != last; ++child) found.push_back(child->second);
  }
  found.erase(found.begin());
  return found;
}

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
        reapChildren();
        return descendants();
      },
      grace);
}

}  // namespace probe
