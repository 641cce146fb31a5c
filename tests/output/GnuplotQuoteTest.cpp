/*
 * Pins how a name is escaped for gnuplot: a backslash before a backquote, double quote or
 * backslash, three octal digits for a control character, while blanks, dollar signs and bytes
 * above 127 pass unchanged.
 */
#include <gtest/gtest.h>

#include "output/GnuplotQuote.h"

namespace probe {
namespace {

TEST(GnuplotQuote, EscapesWhatGnuplotWouldInterpret) {
  const std::pair<std::string, std::string> cases[] = {
      {"position.dat", "position.dat"},
      {"dir with blanks/pos $HOME.dat", "dir with blanks/pos $HOME.dat"},
      {"`touch x`.dat", "\\`touch x\\`.dat"},
      {"a\"b\\c", "a\\\"b\\\\c"},
      {"line\nfeed\ttab\r", "line\\012feed\\011tab\\015"},
      {std::string("\x01\x1f\x7f", 3), "\\001\\037\\177"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},  // bytes above 127 stay
  };
  for (const auto& [name, quoted] : cases) EXPECT_EQ(gnuplotQuote(name), quoted) << name;
}

}  // namespace
}  // namespace probe
