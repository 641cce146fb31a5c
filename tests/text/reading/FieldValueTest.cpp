#include "text/reading/FieldValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace probe {
namespace {

// Numbers as records print them, read back; a field that shows no number
// gives none.
TEST(FieldValue, ReadsBackPrintedNumbersOrNone) {
  EXPECT_EQ(realIn("    0.4365"), 0.4365);
  EXPECT_EQ(realIn(" 43205.040   antenna moving"), 43205.04);
  EXPECT_EQ(realIn("+Inf"), INFINITY);
  EXPECT_TRUE(std::isnan(*realIn("     NaN")));
  EXPECT_EQ(realIn("******"), std::nullopt);
  EXPECT_EQ(realIn("      "), std::nullopt);
  EXPECT_EQ(realIn(""), std::nullopt);
  EXPECT_EQ(integerIn("   40 "), 40);
  EXPECT_EQ(integerIn("-7"), -7);
  EXPECT_EQ(integerIn("1.5"), std::nullopt);
  EXPECT_EQ(integerIn("****"), std::nullopt);
}

}  // namespace
}  // namespace probe
