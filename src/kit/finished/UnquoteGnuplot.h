#pragma once

#include <string>
#include <string_view>

namespace probe {

// The text that gnuplotQuote made safe inside a gnuplot double-quoted string,
// as it was: a backslash before a backslash, a double quote or a backquote
// is dropped, and an octal escape such as "\012" becomes its character. A
// backslash that starts none of these stays as it is.
std::string unquoteGnuplot(std::string_view quoted);

}  // namespace probe
