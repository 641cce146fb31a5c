#include <gtest/gtest.h>

#include <random>
#include <string>

#include "log/BlankBits.h"

namespace probe {
namespace {

TEST(BlankBits, MarksTheBlanksAndEverythingPastTheEnd) {
  std::string text = "ab  c" + std::string(70, 'x') + " y";
  const std::size_t length = text.size();
  text.append(16, 'z');  // read, but past the end
  const BlankBits bits = BlankBits::of(text.data(), length);
  EXPECT_EQ(bits.low & 0x1F, 0x0Cu);
  EXPECT_EQ((bits.low >> 5), 0u);
  // Characters 64 to 76 ("x" up to 74, a blank, "y"), then past the end.
  EXPECT_EQ(bits.high & 0x1FFF, 0x800u);
  EXPECT_EQ(bits.high >> 13, ~std::uint64_t{0} >> 13);
}

TEST(BlankBits, LooksAtNoMoreThan128Characters) {
  const std::string text(200, 'x');
  const BlankBits bits = BlankBits::of(text.data(), 150);
  EXPECT_EQ(bits.low, 0u);
  EXPECT_EQ(bits.high, 0u);
  const BlankBits empty = BlankBits::of(text.data(), 0);
  EXPECT_EQ(empty.low, ~std::uint64_t{0});
  EXPECT_EQ(empty.high, ~std::uint64_t{0});
}

// The word-wise bits (for processors without sixteen-byte compares) must
// agree with the others, for any bytes and lengths.
TEST(BlankBits, WordsAgreeWithTheSixteenByteCompares) {
  std::mt19937 random(11);
  std::string text(BlankBits::width + 16, ' ');
  for (int i = 0; i < 20000; ++i) {
    for (char& c : text) c = random() % 3 == 0 ? ' ' : static_cast<char>(random());
    const std::size_t length = random() % (BlankBits::width + 8);
    EXPECT_TRUE(BlankBits::of(text.data(), length) == BlankBits::inWords(text.data(), length));
  }
}

}  // namespace
}  // namespace probe
