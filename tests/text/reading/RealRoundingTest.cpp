#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "text/reading/FreeFormReader.h"
#include "text/reading/NumberScanner.h"

// Checks the real conversion against the C library's strtod, which is
// correctly rounded, on random values and on the forms that are hard to
// round: halfway points, long digit strings, the edges of the double range.

namespace probe {
namespace {

// What went wrong when `text` does not read as strtod reads `asC`; empty when it does.
std::string mismatch(const std::string& text, const std::string& asC) {
  const char* pos = text.data();
  double value = 0.0;
  const BadValueReason why = scanReal(pos, text.data() + text.size(), value);
  if (why != BadValueReason::none) return "refused: " + text;
  if (pos != text.data() + text.size()) return "stopped early: " + text;
  const double expected = std::strtod(asC.c_str(), nullptr);
  if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected)) {
    char message[128];
    std::snprintf(message, sizeof message, "%.17g, expected %.17g for ", value, expected);
    return message + text.substr(0, 200);
  }
  return {};
}

// The same value written with "d" and with a sign-only exponent ("1.5-3").
std::string mismatchInAnyForm(const std::string& eForm) {
  std::string failure = mismatch(eForm, eForm);
  if (!failure.empty()) return failure;
  const std::size_t e = eForm.find('e');
  if (e == std::string::npos) return {};
  std::string dForm = eForm;
  dForm[e] = 'D';
  failure = mismatch(dForm, eForm);
  if (!failure.empty()) return failure;
  if (e + 1 < eForm.size() && (eForm[e + 1] == '+' || eForm[e + 1] == '-')) {
    return mismatch(eForm.substr(0, e) + eForm.substr(e + 1), eForm);
  }
  return {};
}

class RealRounding : public ::testing::Test {
 protected:
  std::mt19937_64 random{20261215};

  double randomFiniteDouble() {
    for (;;) {
      const double value = std::bit_cast<double>(random());
      if (std::isfinite(value)) return value;
    }
  }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  // Random digits with a point at a random place among them.
  std::string digitsWithPoint(int count) {
    const int point = uniform(0, count);
    return digits(point) + "." + digits(count - point);
  }
  std::string digits(int count) {
    std::string text(static_cast<std::size_t>(count), '0');
    for (char& c : text) c = static_cast<char>('0' + uniform(0, 9));
    return text;
  }
};

TEST_F(RealRounding, PrintedDoublesWithAnyNumberOfDigits) {
  char text[64];
  for (int i = 0; i < 20000; ++i) {
    const double value = randomFiniteDouble();
    std::snprintf(text, sizeof text, "%.*e", uniform(0, 16), value);
    ASSERT_EQ(mismatchInAnyForm(text), "");
    std::snprintf(text, sizeof text, "%.17g", value);
    ASSERT_EQ(mismatch(text, text), "");
  }
}

// Short decimals such as a log holds, read from a wide field as the log
// reader does: the inline path with one exact division.
TEST_F(RealRounding, PlainDecimalsInAWideField) {
  std::string field;
  for (int i = 0; i < 20000; ++i) {
    std::string text = digits(uniform(0, 9)) + "." + digits(uniform(0, 9));
    if (text == ".") text = "0.";
    if (uniform(0, 1) == 1) text = "-" + text;
    field = text;
    field.resize(64, ' ');
    double value = 0.0;
    std::array items{ReadItem::real(value)};
    ASSERT_TRUE(FreeFormReader::readValues(field, items).isOk()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(value),
              std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
        << text;
    ASSERT_EQ(mismatch(text, text), "");
  }
}

TEST_F(RealRounding, RandomDigitsWithRandomExponents) {
  for (int i = 0; i < 20000; ++i) {
    const int length = uniform(1, 25);
    const std::string mantissa = digitsWithPoint(length);
    const int exponent = uniform(0, 3) == 0 ? uniform(-30, 30) : uniform(-360, 330);
    ASSERT_EQ(
        mismatchInAnyForm(mantissa + "e" + (exponent < 0 ? "" : "+") + std::to_string(exponent)),
        "");
  }
}

TEST_F(RealRounding, LongDigitStrings) {
  for (int i = 0; i < 1500; ++i) {
    const int length = uniform(20, 800);
    const std::string mantissa = digitsWithPoint(length);
    const int exponent = uniform(-1150, 330);
    ASSERT_EQ(mismatchInAnyForm(mantissa + "e" + std::to_string(exponent)), "");
  }
}

// Exactly halfway between two neighbouring doubles, and a hair either side of
// it: the cases that need every digit. The 64-bit long double holds the
// midpoint exactly and printf writes it out exactly.
TEST_F(RealRounding, HalfwayPointsAndTheirNeighbours) {
  static_assert(std::numeric_limits<long double>::digits >= 64);
  std::string text(1200, '\0');
  for (int i = 0; i < 1500; ++i) {
    double low = std::abs(randomFiniteDouble());
    if (i % 3 == 0) low = std::ldexp(low, -1100 - uniform(0, 20));  // denormals and near zero
    const double high = std::nextafter(low, INFINITY);
    if (!std::isfinite(high)) continue;
    const long double middle = (static_cast<long double>(low) + high) / 2;
    const int length = std::snprintf(text.data(), text.size(), "%.800Le", middle);
    const std::string exact(text.data(), static_cast<std::size_t>(length));
    ASSERT_EQ(mismatchInAnyForm(exact), "");
    const std::size_t e = exact.find('e');
    const std::string justAbove = exact.substr(0, e) + "0001" + exact.substr(e);
    ASSERT_EQ(mismatch(justAbove, justAbove), "");
  }
}

TEST_F(RealRounding, EdgesOfTheRange) {
  const char* const edges[] = {
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "1.797693134862315708145274237317043567981e308",
      "1.797693134862315807937289714053034150799e308",
      "1.8e308",
      "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797"
      "75872070963302864166928879109465555478519404026306574886715058206819089020007083836762738548"
      "45817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711"
      "559699508093042880177904174497792",
      "2.2250738585072014e-308",
      "2.2250738585072011e-308",
      "2.225073858507201136057409796709131975934819546351645648e-308",
      "4.9406564584124654e-324",
      "4.94e-324",
      "2.4703282292062328e-324",
      "2.4703282292062327e-324",
      "2."
      "47032822920623272088284396434110686182529901307162382212792841250337753635104375932649918180"
      "81799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858"
      "3924491051844359318028499365361525003193704576782492193656236698636584807570e-324",
      "7.4109846876186982e-324",
      "1e-320",
      "9.8813129168249309e-324",
      "1e-500",
      "1e310"};
  for (const char* edge : edges) {
    ASSERT_EQ(mismatchInAnyForm(edge), "");
    ASSERT_EQ(mismatchInAnyForm(std::string("-") + edge), "");
  }
}

}  // namespace
}  // namespace probe
