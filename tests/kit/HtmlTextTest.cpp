/*
 * Compares the strings that the page helpers return with the exact text expected, so any change of
 * markup or rounding shows here. Names take three routes by context: escaped as plain text,
 * percent-encoded as a URL path, or cut at slashes into spans that are escaped in turn. Numbers
 * take two, formatted from a double or already printed, and on both a value that shows as zero
 * loses its minus sign.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/page/HtmlText.h"
#include "kit/page/PageNumbers.h"
#include "kit/page/PathHtml.h"

namespace probe {
namespace {

TEST(HtmlText, EscapesEveryCharacterThatCouldOpenMarkup) {
  EXPECT_EQ(htmlEscape("night 1.dat"), "night 1.dat");
  EXPECT_EQ(htmlEscape("<script>alert('x')</script>"),
            "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(htmlEscape("a\"b&c"), "a&quot;b&amp;c");
  // An ampersand is escaped even where it already starts an entity, so escaping twice changes the
  // text: apply it once, to the raw name.
  EXPECT_EQ(htmlEscape("&amp;"), "&amp;amp;");
}

TEST(HtmlText, EncodesNamesAsUrlPaths) {
  EXPECT_EQ(urlPath("runs/night-1.dat_x~/figures/index.html"),
            "runs/night-1.dat_x~/figures/index.html");
  // With the colon encoded, the text before it can't be read as a URL scheme.
  EXPECT_EQ(urlPath("javascript:alert(1)"), "javascript%3Aalert%281%29");
  EXPECT_EQ(urlPath("a b\"<>#?%\n"), "a%20b%22%3C%3E%23%3F%25%0A");
  EXPECT_EQ(urlPath("\xc3\xa9"), "%C3%A9");
}

TEST(PathHtml, KeepsEachPartWholeAndAllowsABreakOnlyAfterASlash) {
  EXPECT_EQ(pathHtml("night 1.dat"), "<span class=\"part\">night 1.dat</span>");
  EXPECT_EQ(pathHtml("nightly/2026-03-01/a <b>&amp;.dat (2026-03-01)"),
            "<span class=\"part\">nightly/</span><wbr><span class=\"part\">2026-03-01/</span>"
            "<wbr><span class=\"part\">a &lt;b&gt;&amp;amp;.dat (2026-03-01)</span>");
  // A leading slash is a part of its own, and no break follows the last part even when it ends in
  // a slash.
  EXPECT_EQ(pathHtml("/a/"), "<span class=\"part\">/</span><wbr><span class=\"part\">a/</span>");
  EXPECT_EQ(pathHtml("a\nb"), "<span class=\"part\">a\u240ab</span>");
  EXPECT_EQ(pathHtml(""), "");
}

TEST(PageNumbers, ShowTheirColumnsDecimalsAndNoZeroWithASign) {
  const struct {
    double value;
    int decimals;
    const char* shown;
  } computed[] = {{1.23456789, 3, "1.235"}, {-0.00004, 4, "0.0000"}, {-0.00005001, 4, "-0.0001"},
                  {-0.4, 0, "0"},           {12.0, 1, "12.0"},        {-3.25, 2, "-3.25"}};
  for (const auto& c : computed) {
    // The sign is settled after rounding: at four decimals -0.00004 becomes 0.0000, while
    // -0.00005001 rounds away from zero and keeps its minus.
    EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.shown) << c.value;
  }
  EXPECT_EQ(fixedDecimals(std::nan(""), 3), "");
  EXPECT_EQ(fixedDecimals(HUGE_VAL, 3), "");
  const struct {
    const char* printed;
    const char* shown;
  } printed[] = {{"-0.0000", "0.0000"}, {"  -0.000", "   0.000"}, {"-0", "0"},
                 {"-0.0010", "-0.0010"}, {"-10.0000", "-10.0000"}, {"0.0000", "0.0000"},
                 {"NaN", "NaN"},         {"-", "-"},               {"-0x0", "-0x0"},
                 {"-0.00e1", "-0.00e1"}, {"", ""}};
  // After leading blanks a dropped minus becomes a blank, so the width holds; text that is no
  // plain decimal, such as "-0x0", comes back unchanged.
  for (const auto& c : printed) EXPECT_EQ(shownPrinted(c.printed), c.shown) << c.printed;
}

}  // namespace
}  // namespace probe
