/*
 * Takes a file's size and modification time with stat and turns them into text and back. The
 * writer and the parser share one form, so a stamp written by one is read back equal by the other.
 */
#include "text/files/FileStamp.h"

#include <sys/stat.h>

#include <charconv>

namespace probe {
namespace {

template <typename Number>
bool numberIn(std::string_view text, Number& value) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12x" stops at the x and is refused, as is a value out of
  // range.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<FileStamp> fileStampOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string stampText(const std::optional<FileStamp>& stamp) {
  if (!stamp) return "-";
  return std::to_string(stamp->size) + " " + std::to_string(stamp->modifiedNs);
}

// The outer optional is empty for malformed text, the inner one for "-".
std::optional<std::optional<FileStamp>> stampFromText(std::string_view text) {
  if (text == "-") return std::optional<FileStamp>();
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  FileStamp stamp;
  if (!numberIn(text.substr(0, blank), stamp.size) ||
      !numberIn(text.substr(blank + 1), stamp.modifiedNs)) {
    return std::nullopt;
  }
  return std::optional<FileStamp>(stamp);
}

}  // namespace probe
