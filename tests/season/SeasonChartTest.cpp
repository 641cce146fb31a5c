// The control chart per group and metric, worked out by hand on small
// seasons, and the rows of season.csv and changes.csv and the console's line
// that come from it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/season/ChangeLine.h"
#include "batch/season/ControlChart.h"
#include "batch/season/SeasonChart.h"
#include "batch/season/SeasonTables.h"

namespace probe {
namespace {

TEST(ControlChart, EwmaLimitsCusumAlarmAndChange) {
  // Baseline 1, 2, 3, 4: mean 2.5, sigma sqrt(5/3). Then two calm values
  // (CUSUM up 0), and a rise from the third on.
  const std::vector<double> values{1, 2, 3, 4, 2, 2.5, 5, 6, 6, 6};
  const ControlChart chart = controlChart(values, 4);
  ASSERT_TRUE(chart.mean && chart.sd);
  EXPECT_DOUBLE_EQ(*chart.mean, 2.5);
  EXPECT_DOUBLE_EQ(*chart.sd, 1.2909944487358056);
  ASSERT_EQ(chart.points.size(), 6u);
  struct Expected {
    double ewma, lower, upper, up, down;
    bool out;
  };
  const Expected expected[] = {
      {2.4, 1.7254033307585168, 3.2745966692414834, 0, 0, false},
      {2.42, 1.5080322585890205, 3.4919677414109795, 0, 0, false},
      {2.936, 1.3910545549937994, 3.6089454450062006, 1.4364916731037085, 0, false},
      {3.5488, 1.3222706592769289, 3.6777293407230713, 3.6475800154489004, 0, false},
      {4.03904, 1.2802829442858477, 3.7197170557141526, 5.858668357794093, 0, true},
      {4.431232, 1.254153217510275, 3.745846782489725, 8.069756700139285, 0, true},
  };
  for (std::size_t j = 0; j < chart.points.size(); ++j) {
    const ChartPoint& p = chart.points[j];
    EXPECT_NEAR(p.ewma, expected[j].ewma, 1e-12) << j;
    EXPECT_NEAR(p.lowerLimit, expected[j].lower, 1e-12) << j;
    EXPECT_NEAR(p.upperLimit, expected[j].upper, 1e-12) << j;
    EXPECT_NEAR(p.cusumUp, expected[j].up, 1e-12) << j;
    EXPECT_NEAR(p.cusumDown, expected[j].down, 1e-12) << j;
    EXPECT_EQ(p.outOfControl, expected[j].out) << j;
  }
  EXPECT_EQ(chart.alarm, 8u);   // the first out of control
  EXPECT_EQ(chart.change, 6u);  // after the last CUSUM up of 0, the second after the baseline
  EXPECT_DOUBLE_EQ(*chart.meanAfter, 5.75);
}

TEST(ControlChart, AChangeFromTheFirstLogWhenCusumUpWasNeverZero) {
  const ControlChart chart = controlChart(std::vector<double>{1, 2, 3, 4, 6, 6, 2}, 4);
  EXPECT_EQ(chart.alarm, 5u);
  EXPECT_EQ(chart.change, 4u);
  EXPECT_DOUBLE_EQ(*chart.meanAfter, 14.0 / 3);
  // A fall is watched by the CUSUM down, but raises no alarm: both figures
  // are worse when higher.
  const ControlChart falling = controlChart(std::vector<double>{3, 4, 3, 4, 0, 0, 0, 0}, 4);
  ASSERT_EQ(falling.points.size(), 4u);
  EXPECT_GT(falling.points.back().cusumDown, 10);
  EXPECT_EQ(falling.points.back().cusumUp, 0);
  EXPECT_FALSE(falling.alarm);
  EXPECT_FALSE(falling.change);
  EXPECT_FALSE(falling.meanAfter);
}

TEST(ControlChart, NoChartWithoutMoreLogsThanTheBaselineOrWithoutSpread) {
  EXPECT_TRUE(controlChart(std::vector<double>{1, 2, 3}, 3).points.empty());
  EXPECT_FALSE(controlChart(std::vector<double>{1, 2, 3}, 3).mean);
  EXPECT_EQ(controlChart(std::vector<double>{1, 2, 3, 9}, 3).points.size(), 1u);
  // Equal values have sigma 0, however their mean rounds.
  const ControlChart flat = controlChart(std::vector<double>{0.1, 0.1, 0.1, 0.1, 0.1, 5}, 5);
  EXPECT_TRUE(flat.points.empty());
  EXPECT_FALSE(flat.sd);
  EXPECT_FALSE(flat.alarm);
  // A baseline of one has no sample standard deviation.
  EXPECT_TRUE(controlChart(std::vector<double>{1, 2, 3}, 1).points.empty());
}

SeasonLog logOf(std::string group, std::string name, std::optional<long long> startMs,
                std::optional<double> settle, std::optional<double> rms) {
  std::optional<UtcInstant> start;
  if (startMs) start = UtcInstant{*startMs};
  return {std::move(group), std::move(name), start, {settle, rms}};
}

TEST(SeasonChart, GroupsInOrderOfTheirFirstLogThenMetricsThenTime) {
  const long long day = millisecondsPerDay;
  const std::vector<SeasonLog> logs{
      logOf("B", "b3", 3 * day, 1.3, 0.3),
      logOf("A", "a2", 2 * day, 1.2, std::nullopt),
      logOf("A", "undated", std::nullopt, 1.0, 0.1),
      logOf("B", "b1", 1 * day, 1.1, 0.1),
      // The same start: by name in byte order ("B" < "b" < "\xc3").
      logOf("A", "a\xc3\xa9", 1 * day, 1.5, 0.5),
      logOf("A", "ab", 1 * day, 1.4, 0.4),
      logOf("A", "aB", 1 * day, std::nullopt, 0.6),
      logOf("A", "nan", 4 * day, std::numeric_limits<double>::quiet_NaN(), 0.7),
      logOf("C", "undated too", std::nullopt, 1.0, 0.1),
  };
  const SeasonChart season = seasonChart(logs, 20);
  std::vector<std::string> order;
  for (const SeasonRow& row : season.rows) {
    order.push_back(logs[row.log].group + " " + std::string(metricName(row.metric)) + " " +
                    logs[row.log].log);
    EXPECT_FALSE(row.point);  // no group has more than 20 logs
  }
  const std::vector<std::string> expected{
      "B settle_time_p50_s b1",          "B settle_time_p50_s b3",
      "B window_rms_average_arcsec b1",  "B window_rms_average_arcsec b3",
      "A settle_time_p50_s ab",          "A settle_time_p50_s a\xc3\xa9",
      "A settle_time_p50_s a2",          "A window_rms_average_arcsec aB",
      "A window_rms_average_arcsec ab",  "A window_rms_average_arcsec a\xc3\xa9",
      "A window_rms_average_arcsec nan",
  };
  EXPECT_EQ(order, expected);
  ASSERT_EQ(season.series.size(), 6u);  // C has no dated log, but its series are there
  EXPECT_EQ(season.series[4].group, "C");
  EXPECT_EQ(season.series[4].rowCount, 0u);
  EXPECT_EQ(season.series[3].firstRow, 7u);
  EXPECT_EQ(season.series[3].rowCount, 4u);
  EXPECT_TRUE(season.changes.empty());
}

// A season of one group with a baseline of four: the settle time rises
// from the seventh log on, the window RMS stays.
std::vector<SeasonLog> risingSeason() {
  const double settle[] = {1, 2, 3, 4, 2, 2.5, 5, 6, 6, 6};
  const double rms[] = {0.2, 0.3, 0.2, 0.3, 0.2, 0.3, 0.2, 0.3, 0.2, 0.3};
  std::vector<SeasonLog> logs;
  const CalendarDate first{2026, 2, 25};
  for (int i = 9; i >= 0; --i) {  // given in any order
    const UtcInstant start =
        instantAfter(CalendarDate::fromDaysSinceEpoch(first.daysSinceEpoch() + i), 79'200'000LL);
    logs.push_back({"dish \"7\"", "night-" + std::to_string(i), start, {settle[i], rms[i]}});
  }
  return logs;
}

TEST(SeasonChart, TheRowsOfTheTables) {
  const std::vector<SeasonLog> logs = risingSeason();
  const SeasonChart season = seasonChart(logs, 4);
  ASSERT_EQ(season.rows.size(), 20u);
  // A baseline row: its chart columns are empty.
  const auto first = seasonCsv::fields(season.rows[0], logs);
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.end()),
            (std::vector<std::string>{"dish \"7\"", "night-0", "2026-02-25T22:00:00.000Z",
                                      "settle_time_p50_s", "1", "", "", "", "", "", "FALSE"}));
  // The alarm's row.
  const auto alarm = seasonCsv::fields(season.rows[8], logs);
  EXPECT_EQ(std::vector<std::string>(alarm.begin(), alarm.end()),
            (std::vector<std::string>{"dish \"7\"", "night-8", "2026-03-05T22:00:00.000Z",
                                      "settle_time_p50_s", "6", "4.03904", "1.28028294",
                                      "3.71971706", "5.85866836", "0", "TRUE"}));
  const auto rms = seasonCsv::fields(season.rows[19], logs);
  EXPECT_EQ(rms[3], "window_rms_average_arcsec");
  EXPECT_EQ(rms[10], "FALSE");

  ASSERT_EQ(season.changes.size(), 1u);
  const auto change = changesCsv::fields(season.changes[0]);
  EXPECT_EQ(std::vector<std::string>(change.begin(), change.end()),
            (std::vector<std::string>{"dish \"7\"", "settle_time_p50_s", "4", "2.5", "1.29099445",
                                      "night-6", "2026-03-03T22:00:00.000Z", "night-8",
                                      "2026-03-05T22:00:00.000Z", "5.75"}));
  EXPECT_EQ(season.series[0].change, 0u);
  EXPECT_FALSE(season.series[1].change);
  EXPECT_EQ(changeLine(season.changes[0]),
            "dish \"7\": settle_time_p50_s changed on 2026-03-03 (alarm on 2026-03-05): "
            "2.500 s before, 5.750 s after");
  ChangeRow odd = season.changes[0];
  odd.group = "a\nb";
  odd.metric = SeasonMetric::windowRmsAverage;
  EXPECT_EQ(changeLine(odd).find('\n'), std::string::npos);
  EXPECT_NE(changeLine(odd).find("arcsec after"), std::string::npos);
}

TEST(SeasonChart, ASeriesWithoutSpreadHasNoChart) {
  std::vector<SeasonLog> logs = risingSeason();
  for (SeasonLog& log : logs) log.values[1] = 0.25;
  const SeasonChart season = seasonChart(logs, 4);
  for (std::size_t r = 10; r < 20; ++r) {
    const auto row = seasonCsv::fields(season.rows[r], logs);
    EXPECT_EQ(row[4], "0.25");
    for (std::size_t c = 5; c < 10; ++c) EXPECT_EQ(row[c], "") << r;
    EXPECT_EQ(row[10], "FALSE");
  }
  EXPECT_FALSE(season.series[1].mean);
}

}  // namespace
}  // namespace probe
