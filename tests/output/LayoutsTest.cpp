#include <gtest/gtest.h>

#include <utility>

#include "output/Layouts.h"
#include "output/PlotLine.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// Every fW.D field of the program's records is composed by a formatter
// compiled for its width and decimals: a layout changed to a field without
// one would still be right, but every record of it slower.
TEST(Layouts, EveryFixedFieldHasACompiledFormatter) {
  const Layout plotLine = LayoutFormatter::parse(plotLine::layout);
  const std::pair<const char*, const Layout*> all[] = {
      {"text", &layouts::text},
      {"question", &layouts::question},
      {"numbered", &layouts::numbered},
      {"switchTime", &layouts::switchTime},
      {"position", &layouts::position},
      {"error", &layouts::error},
      {"rms", &layouts::rms},
      {"stayPut", &layouts::stayPut},
      {"twoTimes", &layouts::twoTimes},
      {"title", &layouts::title},
      {"tableRow", &layouts::tableRow},
      {"meanPosition", &layouts::meanPosition},
      {"reportLine", &layouts::reportLine},
      {"plot data line", &plotLine},
  };
  int fixedFields = 0;
  for (const auto& [name, layout] : all) {
    const LayoutPlan& plan = layout->plan();
    for (std::size_t k = 0; k < plan.fields(); ++k) {
      if (plan.step(k).field != LayoutPlan::Step::Field::fixed) continue;
      ++fixedFields;
      EXPECT_NE(plan.step(k).fixed, nullptr) << name << " field " << k + 1 << ": f"
                                             << plan.step(k).width << "." << plan.step(k).decimals;
    }
  }
  EXPECT_GT(fixedFields, 0);
}

}  // namespace
}  // namespace probe
