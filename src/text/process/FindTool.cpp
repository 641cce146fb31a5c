/*
 * Looks for a program in the folder of the running executable, then in each PATH folder from left
 * to right, and takes the first regular file that this process may execute.
 */
#include "text/process/FindTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace probe {
namespace {

bool isProgram(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

std::string ownPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty result makes findTool() go straight to PATH.
  return error ? std::string() : self.string();
}

std::string findTool(std::string_view name) {
  const std::string self = ownPath();
  if (!self.empty()) {
    const std::filesystem::path beside = std::filesystem::path(self).parent_path() / name;
    if (isProgram(beside)) return beside.string();
  }
  const char* path = std::getenv("PATH");
  std::string_view folders = path == nullptr ? "/usr/local/bin:/usr/bin:/bin" : path;
  while (true) {
    const std::size_t colon = folders.find(':');
    // An empty entry stands for the current folder: "/a::/b" looks in "/a", "." and "/b".
    const std::string_view folder = folders.substr(0, colon);
    const std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? "." : folder) / name;
    // An entry of PATH may be relative, so the result is made absolute and still holds after a
    // change of folder.
    if (isProgram(candidate)) return std::filesystem::absolute(candidate).string();
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

}  // namespace probe
