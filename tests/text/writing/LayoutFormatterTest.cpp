/*
 * Turns layout strings and item lists into records and checks the text, and in one test whether
 * the line is to be ended. compose parses the layout and formats the items in one step, so each
 * case covers Layout::parse and LayoutFormatter::format together. The later tests pin which
 * layouts the parser accepts, and that malformed layouts and unsuitable items abort the program
 * with a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// lineEnd is what format returned: false once a "$" was reached, true otherwise.
struct Record {
  std::string text;
  bool lineEnd;
};

Record compose(std::string_view layoutString, std::initializer_list<LayoutItem> items) {
  Record r;
  r.lineEnd = LayoutFormatter::format(r.text, Layout::parse(layoutString), items);
  return r;
}

TEST(LayoutFormatter, ComposesTheProgramsRecords) {
  EXPECT_EQ(compose("(1x,a,' (',f9.2,' , ',f6.2,' )')", {"(Az,El) =", 180.5, 45.25}).text,
            " (Az,El) = (   180.50 ,  45.25 )");
  // The group 2(f6.2,i3) takes four items: 1.23 and 2 on its first pass, 0.45 and 1 on its second.
  EXPECT_EQ(compose("(' Report:',i5,i3,i6,3x,2(f6.2,i3))", {180, 45, -30, 1.23, 2, 0.45, 1}).text,
            " Report:  180 45   -30     1.23  2  0.45  1");
  EXPECT_EQ(compose("(i4,14x,a3,18x,a3)", {3, "y  ", "NO "}).text,
            "   3              y                    NO ");
  EXPECT_EQ(
      compose("(a,f11.3,a,f6.2)", {"Switch time = ", 44012.396, "   Aprox. distance (deg)=", 1.52f})
          .text,
      "Switch time =   44012.396   Aprox. distance (deg)=  1.52");
  EXPECT_EQ(
      compose("('time since switch when peak error <= 3.0 arcsec reached =',f6.3,' sec')", {1.048})
          .text,
      "time since switch when peak error <= 3.0 arcsec reached = 1.048 sec");
  EXPECT_EQ(compose("(f10.3,3f12.5,3x,a)", {43210.352, 1.25, -0.004, 3.5, "antenna moving"}).text,
            " 43210.352     1.25000    -0.00400     3.50000   antenna moving");
  EXPECT_EQ(compose("(a,f9.2,a,f9.2,a)", {"set xrange [", 12.5, ":", 14.75, "]"}).text,
            "set xrange [    12.50:    14.75]");
  EXPECT_EQ(compose("(a,a,a,i4,a)", {"set title \"", "position.dat", " switch", 7, "\""}).text,
            "set title \"position.dat switch   7\"");
  EXPECT_EQ(compose("(a,f9.3)", {"Az =", -12.3456}).text, "Az =  -12.346");
  EXPECT_EQ(compose("(a,f4.1,a,f4.1,a,f8.4,a)", {"rms ", 2.5, " to", 4.5, " s:", 0.12345}).text,
            "rms  2.5 to 4.5 s:  0.1235");
}

// Literals and blanks are written up to the first data field that has no item, and nothing after
// it is. With no items "(' head',a,' tail')" therefore gives " head", and "($,a)" passes its "$"
// and leaves the line open.
TEST(LayoutFormatter, StopsAtTheFirstDataFieldWithoutAnItem) {
  const struct {
    const char* layout;
    // The arrays behind these lists live as long as cases, because its own initializer creates
    // them. A list assigned later would be left pointing at a dead array.
    std::initializer_list<LayoutItem> items;
    const char* expected;
    bool lineEnd;
  } cases[] = {
      {"(a,a)", {"just this"}, "just this", true},
      {"(a,a,a,$)", {"Question? "}, "Question? ", true},  // the "$" is never reached
      {"(a,a,a,$)", {"one", " two", " three"}, "one two three", false},
      {"(a,f4.1,a,f8.4,a)", {"t=", 1.5, " e=", 0.12345}, "t= 1.5 e=  0.1235", true},
      {"(a,i4,a)", {"Switch", 12}, "Switch  12", true},
      {"(' head',a,' tail')", {}, " head", true},
      {"(a,' tail')", {}, "", true},
      {"($,a)", {}, "", false},
  };
  for (const auto& c : cases) {
    const Record r = compose(c.layout, c.items);
    EXPECT_EQ(r.text, c.expected) << c.layout;
    EXPECT_EQ(r.lineEnd, c.lineEnd) << c.layout;
  }
}

// Inner groups run in full on each outer pass: "(2(i2,2(i1)),'.')" writes " 1", "2", "3", then "
// 4", "5", "6" and the point. When items run out inside a group, the literal after the last filled
// field is still written, as in " 1|".
TEST(LayoutFormatter, RepeatsFieldsAndGroups) {
  const struct {
    const char* layout;
    std::initializer_list<LayoutItem> items;
    const char* expected;
  } cases[] = {
      {"(3i2)", {1, 2, 3}, " 1 2 3"},
      {"(2(i2,2(i1)),'.')", {1, 2, 3, 4, 5, 6}, " 123 456."},
      {"(2(i2,'|'))", {1}, " 1|"},
      {"(a,2(i2,2x),(i3))", {"x", 1, 2, 3}, "x 1   2    3"},
  };
  for (const auto& c : cases) EXPECT_EQ(compose(c.layout, c.items).text, c.expected) << c.layout;
}

// A short text is set to the right of its field, and a long one keeps its first characters.
// Without a width the field is as long as the item, blanks included.
TEST(LayoutFormatter, RendersTextFieldsInTheirWidth) {
  EXPECT_EQ(compose("(a5)", {"ab"}).text, "   ab");
  EXPECT_EQ(compose("(a5)", {"abcdefg"}).text, "abcde");
  EXPECT_EQ(compose("(a3)", {"NO "}).text, "NO ");
  EXPECT_EQ(compose("(a,a)", {"", "  trailing  "}).text, "  trailing  ");
}

// Blanks are skipped even within a descriptor such as "F 8 . 4", but kept between apostrophes. In
// "('''')" the outer pair encloses a doubled apostrophe, which stands for one.
TEST(LayoutParse, AcceptsEitherCaseBlanksAndDoubledApostrophes) {
  EXPECT_EQ(compose("( A , F 8 . 4 , 2 X , I3 )", {"v", 0.5, 7}).text, "v  0.5000    7");
  EXPECT_EQ(compose("('it''s', a)", {" fine"}).text, "it's fine");
  EXPECT_EQ(compose("(' a , b ',a)", {"!"}).text, " a , b !");
  EXPECT_EQ(compose("('''')", {}).text, "'");
}

// Besides broken syntax, the parser must refuse deeply nested repeats, a group repeated 1000 times
// and a run of 9999 blanks.
TEST(LayoutParseDeathTest, AbortsOnAMalformedLayout) {
  // This style runs the test program anew for each death check, which is slower but does not
  // depend on forking a process with threads. GoogleTest restores its flags after each test, so
  // both death tests set it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* bad :
       {"a", "(a", "(q)", "(0i3)", "(f8)", "(i)", "('open)", "(a))", "(3'x')",
        "(2(3(4(5(6(7(8(9(1(2(3(4(5(6(7(8(a))))))))))))))))", "(1000(f6.2))", "(9999x,a)"}) {
    EXPECT_DEATH(Layout::parse(bad), "malformed layout") << bad;
  }
}

// Items are not converted: the integer 7 is refused by f8.2. Too many items abort, whereas too few
// merely end the record early.
TEST(LayoutFormatterDeathTest, AbortsOnItemsTheLayoutCannotTake) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(compose("(i4)", {"text"}), "needs an integer item");
  EXPECT_DEATH(compose("(f8.2)", {7}), "needs a real item");
  EXPECT_DEATH(compose("('no fields')", {1.5}), "more items than the layout has data fields");
}

}  // namespace
}  // namespace probe
