// Names and texts from a run's files on their way into gnuplot commands,
// pictures and the page: nothing lost, nothing that XML refuses.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "kit/finished/PlotScriptReader.h"
#include "kit/page/VisibleText.h"
#include "output/GnuplotQuote.h"

namespace probe {
namespace {

// A round trip over names with quotes, backquotes, control bytes and a byte that is not UTF-8. The
// text \012 must come back as four characters, not as a line feed.
TEST(UnquoteGnuplot, GivesBackWhatGnuplotQuoteEscaped) {
  const std::string names[] = {
      "position.dat",
      "pos \"q\" <b>&amp; `touch marker` $(touch marker) @x 'a' \\.dat",
      "line\nfeed\ttab\rreturn",
      std::string("\x01\x1f\x7f", 3),
      "trailing backslash \\",
      "\\012 looks like an escape",
      "caf\xc3\xa9 \xff",
  };
  for (const std::string& name : names) EXPECT_EQ(unquoteGnuplot(gnuplotQuote(name)), name) << name;
}

TEST(UnquoteGnuplot, KeepsABackslashThatStartsNoEscape) {
  // The backslash before b, the one before just two digits and the one with nothing after it all
  // stay as they are.
  EXPECT_EQ(unquoteGnuplot("a\\b \\01 \\"), "a\\b \\01 \\");
}

TEST(VisibleText, ShowsControlCharactersAndRefusesWhatXmlCannotHold) {
  // A control character becomes the picture at U+2400 plus its code, so 0x0A gives U+240A; 0x7F
  // gives U+2421. Malformed UTF-8 gives one U+FFFD per byte, two for the cut \xe2\x82, while
  // U+FFFE, well encoded in three bytes, gives a single one.
  const std::pair<std::string, std::string> cases[] = {
      {"position.dat", "position.dat"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xa1", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xa1"},
      {"a\nb\tc",
       "a\xe2\x90\x8a"
       "b\xe2\x90\x89"
       "c"},  // U+240A, U+2409
      {std::string("\0\x1f\x7f", 3), "\xe2\x90\x80\xe2\x90\x9f\xe2\x90\xa1"},
      {"Latin-1 \xe9t\xe9", "Latin-1 \xef\xbf\xbdt\xef\xbf\xbd"},
      {"cut \xe2\x82", "cut \xef\xbf\xbd\xef\xbf\xbd"},
      {"overlong \xc0\xaf", "overlong \xef\xbf\xbd\xef\xbf\xbd"},
      {"surrogate \xed\xa0\x80", "surrogate \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"beyond \xf4\x90\x80\x80", "beyond \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
      {"not a character \xef\xbf\xbe", "not a character \xef\xbf\xbd"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(visibleText(text), shown) << text;
}

}  // namespace
}  // namespace probe
