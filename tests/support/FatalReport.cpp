/*
 * Replaces the line number and file name in report text with fixed placeholders, and builds
 * expected reports in the same form, so that the two compare as plain strings.
 */
#include "support/FatalReport.h"

#include <cctype>
#include <string_view>

namespace probe::testing {

std::string withoutSourcePlace(const std::string& err) {
  constexpr std::string_view head = "At line ";
  constexpr std::string_view middle = " of file ";
  std::string out;
  std::size_t at = 0;
  // Text before `at` is already in `out`, copied or replaced.
  while (at < err.size()) {
    const std::size_t found = err.find(head, at);
    if (found == std::string::npos) break;
    std::size_t digits = found + head.size();
    while (digits < err.size() && std::isdigit(static_cast<unsigned char>(err[digits]))) ++digits;
    const bool hasNumber = digits > found + head.size();
    // Without digits or the middle words this is ordinary text: it is kept up to the end of the
    // head, and the search goes on from there.
    if (!hasNumber || err.compare(digits, middle.size(), middle) != 0) {
      out.append(err, at, found + head.size() - at);
      at = found + head.size();
      continue;
    }
    std::size_t name = digits + middle.size();
    // The name ends at a blank or line end, so a following " (Unit 6)" survives.
    const std::size_t nameStart = name;
    while (name < err.size() && err[name] != ' ' && err[name] != '\n') ++name;
    if (name == nameStart) {
      out.append(err, at, name - at);
      at = name;
      continue;
    }
    out.append(err, at, found - at);
    out += "At line <n> of file <source>";
    at = name;
  }
  out.append(err, at, std::string::npos);
  return out;
}

std::string fatalReport(const std::string& unit, const std::string& condition) {
  return "At line <n> of file <source>" + unit +
         "\nNo call traceback is available.\nRun-time error: " + condition + "\n";
}

}  // namespace probe::testing
