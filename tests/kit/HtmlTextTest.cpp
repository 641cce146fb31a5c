#include <gtest/gtest.h>

#include "kit/page/HtmlText.h"

namespace probe {
namespace {

TEST(HtmlText, EscapesEveryCharacterThatCouldOpenMarkup) {
  EXPECT_EQ(htmlEscape("night 1.dat"), "night 1.dat");
  EXPECT_EQ(htmlEscape("<script>alert('x')</script>"),
            "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(htmlEscape("a\"b&c"), "a&quot;b&amp;c");
  EXPECT_EQ(htmlEscape("&amp;"), "&amp;amp;");
}

TEST(HtmlText, EncodesNamesAsUrlPaths) {
  EXPECT_EQ(urlPath("runs/night-1.dat_x~/figures/index.html"),
            "runs/night-1.dat_x~/figures/index.html");
  EXPECT_EQ(urlPath("javascript:alert(1)"), "javascript%3Aalert%281%29");
  EXPECT_EQ(urlPath("a b\"<>#?%\n"), "a%20b%22%3C%3E%23%3F%25%0A");
  EXPECT_EQ(urlPath("\xc3\xa9"), "%C3%A9");
}

}  // namespace
}  // namespace probe
