#pragma once

#include <string>
#include <string_view>

namespace probe {

// The report's name when none is asked for: the input name up to and
// including its last "." (not counting a "." in first place), followed by
// "pchk"; a name without such a dot keeps its first character only.
std::string defaultReportName(std::string_view inputFile);

}  // namespace probe
