// The season's pictures, drawn by the real gnuplot: a control chart per
// group with its change and alarm, and the settle time against the wind.
// Names of groups are data: gnuplot sees them as titles only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/season/ControlChartPicture.h"
#include "kit/gnuplot/DrawPicture.h"
#include "batch/season/WindPicture.h"
#include "support/TempDir.h"
#include "text/process/ChildProcess.h"

namespace probe {
namespace {

const std::vector<std::string> hostileNames{"dish \"7\"", "a\" ; system(\"touch PWNED\") ; \"",
                                            "`touch PWNED`", "b\nEOD\n!touch PWNED\n$x << EOD",
                                            "caf\xc3\xa9 \xff"};

// The picture is well-formed XML, as a browser needs it.
void expectWellFormed(const testing::TempDir& dir, const std::string& picture) {
  const int status = runChild(
      {.arguments = {"python3", "-c",
                     "import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])", picture},
       .streams = {"/dev/null", dir.file("xml-out"), dir.file("xml-errors")},
       .folder = dir.path().string()});
  EXPECT_EQ(status, 0) << testing::readFile(dir.file("xml-errors"));
}

std::vector<SeasonLog> seasonOf(const std::string& group, int logs, int riseAt) {
  std::vector<SeasonLog> season;
  for (int i = 0; i < logs; ++i) {
    const UtcInstant start = instantAfter(
        CalendarDate::fromDaysSinceEpoch(CalendarDate{2026, 1, 1}.daysSinceEpoch() + i),
        75'600'000LL + 1000LL * i);
    const double wobble = (i % 3) * 0.01;
    season.push_back({group,
                      "night-" + std::to_string(i),
                      start,
                      {(i >= riseAt ? 1.6 : 1.2) + wobble, 0.3 + wobble}});
  }
  return season;
}

TEST(SeasonPictures, AControlChartWithItsChangeAndAlarm) {
  testing::TempDir dir;
  for (const std::string& group : hostileNames) {
    const std::vector<SeasonLog> logs = seasonOf(group, 40, 30);
    const SeasonChart season = seasonChart(logs, 20);
    ASSERT_EQ(season.changes.size(), 1u) << group;
    drawPicture(dir.path(), "chart.svg", controlChartScript(season, logs, group), "");
    const std::string svg = testing::readFile(dir.file("chart.svg"));
    expectWellFormed(dir, "chart.svg");
    // The rise on 31 January: the CUSUM had begun to gather the day before.
    const ChangeRow& change = season.changes[0];
    EXPECT_EQ(change.changeTime.date().text(), "2026-01-30");
    EXPECT_NE(svg.find("change 2026-01-30"), std::string::npos);
    EXPECT_NE(svg.find("alarm " + change.alarmTime.date().text()), std::string::npos);
    for (const char* mark : {"EWMA", "upper limit", "baseline mean of 20", "2026-01-15"}) {
      EXPECT_NE(svg.find(mark), std::string::npos) << mark;
    }
    // The window RMS does not change: its panel has the chart, no marks.
    const std::string script = controlChartScript(season, logs, group);
    EXPECT_EQ(script.find("change 2026"), script.rfind("change 2026"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("PWNED")));
  }
}

TEST(SeasonPictures, AControlChartWithoutAChartSaysWhy) {
  testing::TempDir dir;
  std::vector<SeasonLog> logs = seasonOf("g", 12, 99);
  for (SeasonLog& log : logs) log.values[1].reset();
  logs.push_back({"g", "undated", std::nullopt, {1.0, 1.0}});
  const SeasonChart season = seasonChart(logs, 20);
  drawPicture(dir.path(), "chart.svg", controlChartScript(season, logs, "g"), "");
  expectWellFormed(dir, "chart.svg");
  const std::string svg = testing::readFile(dir.file("chart.svg"));
  EXPECT_NE(svg.find("no chart: the baseline needs more than 20 logs"), std::string::npos);
  EXPECT_NE(svg.find("no dated log with a value"), std::string::npos);

  // One log: a day on either side of it.
  const std::vector<SeasonLog> one = seasonOf("g", 1, 99);
  drawPicture(dir.path(), "one.svg", controlChartScript(seasonChart(one, 20), one, "g"), "");
  expectWellFormed(dir, "one.svg");
}

TEST(SeasonPictures, SettleTimeAgainstTheWindWithEachBinsMedian) {
  testing::TempDir dir;
  WindTable table;
  for (const std::string& group : hostileNames) {
    for (int i = 0; i < 200; ++i) {
      const double wind = 0.1 * i;
      table.add(group, wind, {1.0 + wind / 20, 0.3, true, true, i % 7 != 0});
    }
  }
  table.add("no settled switch", 2, {std::nullopt, 0.3, false, true, true});
  const std::vector<WindRow> rows = table.rows();
  for (std::size_t g = 0; g < table.groups().size(); ++g) {
    drawPicture(dir.path(), "wind.svg", windPictureScript(table, rows, g), "");
    expectWellFormed(dir, "wind.svg");
    const std::string svg = testing::readFile(dir.file("wind.svg"));
    if (table.groups()[g] == "no settled switch") {
      EXPECT_NE(svg.find("no settled switch with a wind speed"), std::string::npos);
    } else {
      EXPECT_NE(svg.find("median of its bin"), std::string::npos);
      EXPECT_NE(svg.find("200 settled switches"), std::string::npos);
    }
  }
  // The medians, one segment across each bin, the last to the axis' end.
  const std::string script = windPictureScript(table, rows, 0);
  EXPECT_NE(script.find("$medians << EOD\n0.0 1.072500\n3.0 1.072500\n\n3.0 1.222500\n"),
            std::string::npos)
      << script.substr(script.find("$medians"), 200);
  EXPECT_NE(script.find("12.0 1.797500\n21.0 1.797500\n\nEOD\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("PWNED")));
}

}  // namespace
}  // namespace probe
