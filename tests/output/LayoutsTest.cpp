/*
 * Guards two agreements that the output layouts must keep. One test walks the plan of each listed
 * layout and looks for a compiled formatter behind every fixed field. The other formats sample
 * records and cuts them at the offsets and widths that readers use, so a layout and its column
 * constants have to change together.
 */
#include <gtest/gtest.h>

#include <utility>

#include "output/Layouts.h"
#include "output/PlotLine.h"
#include "output/PlotScriptLayout.h"
#include "output/ReportLayout.h"
#include "output/ReportPhrases.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// Every fW.D field of the program's records is composed by a formatter
// compiled for its width and decimals: a layout changed to a field without
// one would still be right, but every record of it slower.
TEST(Layouts, EveryFixedFieldHasACompiledFormatter) {
  // This layout is parsed here from its text; the table below keeps a pointer to it, so it must
  // outlive the loop.
  const Layout plotLine = LayoutFormatter::parse(plotLine::layout);
  // The list is kept by hand: a new layout is checked only once it has a row here.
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
  // Without this, the test would also pass if no plan reported a fixed field.
  EXPECT_GT(fixedFields, 0);
}

// The report's and the plot script's columns that the kit reads back by
// their places are where the writer's layouts put them.
TEST(Layouts, TheColumnsTheKitReadsAreWhereTheWriterPutsThem) {
  namespace phrase = reportPhrases;
  namespace report = reportLayout;
  std::string line;
  // 12345 needs five digits but the field has four, so it is filled with asterisks and the line
  // keeps its length.
  LayoutFormatter::format(line, layouts::numbered, {phrase::switchNumber, 12345});
  EXPECT_EQ(line.size(), phrase::switchNumber.size() + report::numberWidth);
  EXPECT_EQ(line.substr(phrase::switchNumber.size()), "****");

  line.clear();
  LayoutFormatter::format(line, layouts::switchTime,
                          {phrase::switchTime, 43215.12, phrase::stepDistance, 1.5f});
  EXPECT_EQ(line.size(), report::switchTimeLength);
  EXPECT_EQ(line.substr(report::timeAt, report::timeWidth), "  43215.120");
  EXPECT_EQ(line.substr(report::stepAt, report::stepWidth), "  1.50");

  line.clear();
  // -30.25 takes all six characters of its field, so a column that is off by one would show.
  LayoutFormatter::format(line, layouts::meanPosition, {phrase::meanPosition, 225.5, -30.25});
  EXPECT_EQ(line.size(), report::meanPositionLength);
  EXPECT_EQ(line.substr(report::meanAzimuthAt, report::meanAzimuthWidth), "   225.50");
  EXPECT_EQ(line.substr(report::meanElevationAt, report::meanElevationWidth), "-30.25");

  namespace script = plotScriptLayout;
  line.clear();
  LayoutFormatter::format(
      line, layouts::twoTimes,
      {script::rangeLead, 43200.46, script::rangeMiddle, 43208.46, script::rangeEnd});
  EXPECT_EQ(line, "set xrange [ 43200.46: 43208.46]");
  EXPECT_EQ(line.size(), script::rangeLead.size() + 2 * script::timeWidth +
                             script::rangeMiddle.size() + script::rangeEnd.size());
  line.clear();
  LayoutFormatter::format(line, layouts::title,
                          {script::titleLead, "\"a\"", script::titleTail, 7, script::titleEnd});
  // Counted back from the end, because the quoted name ahead of the number varies in length.
  EXPECT_EQ(
      line.substr(line.size() - script::numberWidth - script::titleEnd.size(), script::numberWidth),
      "   7");
}

}  // namespace
}  // namespace probe
