#pragma once

#include <string>
#include <string_view>

namespace probe {

// Text made safe inside a gnuplot double-quoted string, where gnuplot would
// otherwise run backquoted text as a shell command: backslash, double quote
// and backquote get a backslash; control characters become octal escapes
// such as "\012". Other text is unchanged.
std::string gnuplotQuote(std::string_view text);

}  // namespace probe
