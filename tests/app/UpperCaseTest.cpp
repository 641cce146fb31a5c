/*
 * Checks that upper-casing works in place and leaves digits, blanks and the byte 0xE9 alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/UpperCase.h"

namespace probe {
namespace {

TEST(Upper, ChangesAsciiLettersOnly) {
  std::string field = "obx7 pm-\xe9z ";
  upper(field);
  EXPECT_EQ(field, "OBX7 PM-\xe9Z ");
}

}  // namespace
}  // namespace probe
