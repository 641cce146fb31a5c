/*
 * Compares two ways of writing one plot data line: direct composition into a buffer sized
 * beforehand, and the general formatter working from the layout text. Both get the same four
 * numbers and label, drawn from ordinary, borderline and arbitrary values, and must agree byte for
 * byte. A fixed example pins the result itself.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/PhaseLabel.h"
#include "output/PlotLine.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// The direct composition must give the very bytes of the layout it stands for.
std::string byLayout(double t, double az, double el, double total, std::string_view label) {
  // Static, so the layout text is parsed once and not on each of the 20000 rounds.
  static const Layout layout = Layout::parse(plotLine::layout);
  std::string record;
  if (LayoutFormatter::format(record, layout, {t, az, el, total, label})) record += '\n';
  return record;
}

// The buffer has exactly the length announced for this label, and the returned end must meet its
// end. A byte left unwritten stays a question mark and shows up in the comparison.
std::string direct(double t, double az, double el, double total, std::string_view label) {
  std::string record(plotLine::length(label.size()), '?');
  const char* end = plotLine::compose(record.data(), t, az, el, total, label);
  EXPECT_EQ(end, record.data() + record.size());
  return record;
}

TEST(PlotLine, ComposesTheBytesOfItsLayout) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> time(0.0, 2 * 86400.0);
  std::normal_distribution<double> error(0.0, 3.0);
  std::uniform_int_distribution<std::uint64_t> bits;
  const double inf = std::numeric_limits<double>::infinity();
  // Signed zeros, values around half of the fifth decimal, values where rounding may carry into
  // one more digit, numbers too large for ordinary columns, and non-finite ones.
  std::vector<double> specials = {0.0,
                                  -0.0,
                                  0.000005,
                                  -0.000005,
                                  0.0000049999,
                                  99999.999995,
                                  -9999.999995,
                                  1e6,
                                  -1e5,
                                  1e300,
                                  inf,
                                  -inf,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  5e-324};
  const PhaseLabel labels[] = {PhaseLabel::NewPositionCommanded,
                               PhaseLabel::AntennaMoving,
                               PhaseLabel::SkippingSwitch,
                               PhaseLabel::SettleWait,
                               PhaseLabel::StayPut,
                               PhaseLabel::RmsWait,
                               PhaseLabel::RmsWindow};
  for (int i = 0; i < 20000; ++i) {
    const std::string_view label = text(labels[i % 7]);
    double values[4] = {time(random), error(random), error(random), std::fabs(error(random))};
    if (i % 5 == 0) values[i % 4] = specials[(i / 5) % specials.size()];
    // Any bit pattern may turn up here, NaN and huge exponents included. It goes one column after
    // the special value, so neither overwrites the other: at i = 35, 1e6 is the total and the raw
    // bits are the time.
    if (i % 7 == 0) values[(i + 1) % 4] = std::bit_cast<double>(bits(random));
    ASSERT_EQ(direct(values[0], values[1], values[2], values[3], label),
              byLayout(values[0], values[1], values[2], values[3], label))
        << values[0] << " " << values[1] << " " << values[2] << " " << values[3];
  }
}

TEST(PlotLine, ExampleLine) {
  EXPECT_EQ(direct(43210.352, 0.12345, -0.5, 0.51501, "antenna moving"),
            " 43210.352     0.12345    -0.50000     0.51501   antenna moving\n");
}

}  // namespace
}  // namespace probe
