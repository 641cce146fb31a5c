#include "text/process/ProcessState.h"

#include <charconv>
#include <string>
#include <string_view>

#include "text/files/ReadFile.h"

namespace probe {

std::optional<ProcessState> processState(pid_t pid) {
  const std::optional<std::string> stat = readFile("/proc/" + std::to_string(pid) + "/stat", 1024);
  if (!stat) return std::nullopt;
  // "PID (NAME) S PPID ...": the name may hold any byte, ")" included, so
  // the state follows the last ")".
  const std::size_t close = stat->rfind(')');
  if (close == std::string::npos || close + 4 >= stat->size()) return std::nullopt;
  ProcessState state;
  state.state = (*stat)[close + 2];
  const char* begin = stat->data() + close + 4;
  std::from_chars(begin, stat->data() + stat->size(), state.parent);
  return state;
}

std::optional<std::uint64_t> bytesMoved(pid_t pid) {
  const std::optional<std::string> io = readFile("/proc/" + std::to_string(pid) + "/io", 1024);
  if (!io) return std::nullopt;
  // "rchar: N\nwchar: N\n...": the bytes passed through read and write calls.
  std::uint64_t total = 0;
  for (const std::string_view key : {"rchar: ", "wchar: "}) {
    const std::size_t at = io->find(key);
    if (at == std::string::npos) return std::nullopt;
    std::uint64_t value = 0;
    const char* begin = io->data() + at + key.size();
    std::from_chars(begin, io->data() + io->size(), value);
    total += value;
  }
  return total;
}

bool processEnded(pid_t pid) {
  const std::optional<ProcessState> state = processState(pid);
  return !state || state->state == 'Z';
}

}  // namespace probe
