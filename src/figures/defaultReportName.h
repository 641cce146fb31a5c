#pragma once

#include <string>
#include <string_view>

namespace probe::figures {

// The report name the analysis derives from its input name: the name up to
// and including its last "." (not counting a "." in first place), followed by
// "pchk"; a name without such a dot keeps its first character only.
//
// A copy of the analysis program's own function, which lives in its entry
// layer where this command may not reach it; to be replaced by that one once
// it moves down to a layer both programs share.
std::string defaultReportName(std::string_view inputName);

}  // namespace probe::figures
