/*
 * Checks writeFractionDigits against the zero-padded output of snprintf for all 111110 pairs of a
 * digit count from one to five and a value below that power of ten.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "text/writing/FractionDigits.h"

namespace probe {
namespace {

// Every value of every width the fast digits serve.
template <int Digits>
void checkEveryValue() {
  std::uint32_t limit = 1;
  for (int k = 0; k < Digits; ++k) limit *= 10;
  char expected[8];
  char actual[8];
  for (std::uint32_t x = 0; x < limit; ++x) {
    std::snprintf(expected, sizeof expected, "%0*u", Digits, x);
    writeFractionDigits<Digits>(actual, x);
    // Compares by length, so the digits need no terminating null.
    ASSERT_EQ(std::string(actual, Digits), std::string(expected, Digits)) << x;
  }
}

TEST(FractionDigits, EveryValueOfOneToFiveDigits) {
  checkEveryValue<1>();
  checkEveryValue<2>();
  checkEveryValue<3>();
  checkEveryValue<4>();
  checkEveryValue<5>();
}

}  // namespace
}  // namespace probe
