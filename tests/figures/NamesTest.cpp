// Names the figures derive: the pictures' and the clock time of a switch.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "figures/page/RunPage.h"
#include "kit/picture/SwitchFigureName.h"

namespace probe {
namespace {

TEST(SwitchFigureName, KeepsSwitchOrderInAListing) {
  EXPECT_EQ(switchFigureName(3), "switch-0003.svg");
  EXPECT_EQ(switchFigureName(9999), "switch-9999.svg");
  EXPECT_EQ(switchFigureName(10000), "switch-10000.svg");
}

TEST(ClockTime, ShowsTheTimeOfDay) {
  const std::pair<double, std::string> cases[] = {
      {43200.48, "12:00:00.480"}, {0, "00:00:00.000"},         {86399.9996, "00:00:00.000"},
      {86401.2, "00:00:01.200"},  {3599.9994, "00:59:59.999"},
  };
  for (const auto& [seconds, clock] : cases) EXPECT_EQ(clockTime(seconds), clock) << seconds;
}

}  // namespace
}  // namespace probe
