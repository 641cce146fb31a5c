// The weather file's rows, the row matched to each switch, and the season's
// switches by wind speed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/season/SeasonTables.h"
#include "batch/season/UtcTimeText.h"
#include "batch/season/WeatherTable.h"
#include "batch/season/WindTable.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using Record = std::vector<std::string>;

// The text must be one that readUtcTime accepts, because its result is dereferenced without a
// check.
UtcInstant at(const std::string& text) { return *readUtcTime(text); }

// Feeds the rows to a WeatherReading in the order given and hands back the finished table. The two
// optional outputs are assigned rather than appended to, so a test can pass the same variables
// again.
WeatherTable tableOf(const Record& header, const std::vector<Record>& rows,
                     std::vector<std::size_t>* unreadable = nullptr, std::string* note = nullptr) {
  WeatherReading reading("weather.csv", header);
  std::size_t line = 1;
  for (const Record& row : rows) reading.add(row, ++line);
  if (unreadable) *unreadable = reading.unreadableLines();
  if (note) *note = reading.unreadableNote();
  // The table is taken from the reading as an rvalue, so the unreadable lines and the note have to
  // be copied out before this.
  return std::move(reading).table();
}

// Column names are matched exactly, case included: "Time" counts as missing. When both columns are
// missing, one message names them together.
TEST(WeatherTable, AFileWithoutTimeOrWindIsRefused) {
  const std::pair<Record, std::string> cases[] = {
      {{"timestamp", "wind_speed_m_s"}, "no time column"},
      {{"time", "wind_speed"}, "no wind_speed_m_s column"},
      {{"wind"}, "no time and wind_speed_m_s columns"},
      {{}, "no time and wind_speed_m_s columns"},
      {{"Time", "Wind_speed_m_s"}, "no time and wind_speed_m_s columns"},
  };
  for (const auto& [header, message] : cases) {
    try {
      WeatherReading reading("w.csv", header);
      // Reached when the constructor accepts the header. This failure does not end the test, so
      // the remaining cases still run.
      ADD_FAILURE() << message;
    } catch (const CommandError& e) {
      EXPECT_FALSE(e.isUsage());
      EXPECT_NE(std::string(e.what()).find("w.csv: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  // Columns anywhere, others ignored, a spreadsheet's byte order mark passed.
  const WeatherTable table =
      tableOf({"\xEF\xBB\xBFtime", "station", "temperature_c", "wind_speed_m_s"},
              {{"2026-03-01T00:00:00Z", "north", "-2.5", "4.5"}});
  ASSERT_EQ(table.rows().size(), 1u);
  EXPECT_EQ(table.rows()[0].windSpeed, 4.5);
  EXPECT_EQ(table.rows()[0].temperature, -2.5);
}

TEST(WeatherTable, UnreadableRowsAreNamedGapsAreNot) {
  std::vector<std::size_t> unreadable;
  std::string note;
  const WeatherTable table =
      tableOf({"time", "wind_speed_m_s", "temperature_c"},
              {
                  {"2026-03-01T00:10:00Z", "3.5", "1.5"},    // 2
                  {"2026-03-01T00:00:00Z", " 2 ", ""},       // 3: no temperature
                  {"2026-03-01T00:20:00Z", "NA", "1"},       // 4: a gap in the wind
                  {"2026-03-01T00:30:00Z", "nan", "1"},      // 5: a gap
                  {"2026-03-01T00:40:00Z", "", "1"},         // 6: a gap
                  {"yesterday", "3", "1"},                   // 7
                  {"", "3", "1"},                            // 8
                  {"2026-03-01T00:50:00Z", "-0.5", "1"},     // 9: below 0
                  {"2026-03-01T01:00:00Z", "fast", "1"},     // 10
                  {"2026-03-01T01:10:00Z", "3", "warm"},     // 11
                  {"2026-03-01T01:20:00Z", "3"},             // 12: a field short
                  {"2026-03-01T01:30:00Z", "3", "1", "x"},   // 13: a field too many
                  {"2026-03-01T01:40:00Z", "inf", "1"},      // 14
                  {""},                                      // 15: a blank line
                  {"2026-03-01T01:50:00Z", "1e1", "+2E-1"},  // 16
                  {"2026-03-01T02:00:00Z", "3", "N/A"},      // 17: no temperature
                  {"2026-03-01T02:10:00Z", "0x10", "1"},     // 18
              },
              &unreadable, &note);
  EXPECT_EQ(unreadable, (std::vector<std::size_t>{7, 8, 9, 10, 11, 12, 13, 14, 18}));
  EXPECT_EQ(note,
            "weather.csv: 9 unreadable rows left out, at lines 7, 8, 9, 10, 11, 12, 13, 14, 18");
  ASSERT_EQ(table.rows().size(), 4u);
  EXPECT_EQ(table.rows()[0].time, at("2026-03-01T00:00:00Z"));  // in time order
  EXPECT_EQ(table.rows()[0].windSpeed, 2);
  EXPECT_FALSE(table.rows()[0].temperature);
  EXPECT_EQ(table.rows()[1].temperature, 1.5);
  EXPECT_EQ(table.rows()[2].windSpeed, 10);
  EXPECT_EQ(table.rows()[2].temperature, 0.2);
  EXPECT_FALSE(table.rows()[3].temperature);

  std::vector<Record> many;
  for (int i = 0; i < 12; ++i) many.push_back({"bad", "1"});
  tableOf({"time", "wind_speed_m_s"}, many, &unreadable, &note);
  EXPECT_EQ(note,
            "weather.csv: 12 unreadable rows left out, at lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
            "and 2 more");
  tableOf({"time", "wind_speed_m_s"}, {{"bad", "1"}}, &unreadable, &note);
  EXPECT_EQ(note, "weather.csv: 1 unreadable row left out, at line 2");
  // Without unreadable rows the note is empty, which the season driver takes as nothing to print.
  tableOf({"time", "wind_speed_m_s"}, {}, &unreadable, &note);
  EXPECT_EQ(note, "");
}

TEST(WeatherTable, TheNearestRowWithin600sTheEarlierOnATie) {
  const WeatherTable table =
      tableOf({"time", "wind_speed_m_s"},
              {
                  {"2026-03-01T00:20:00Z", "2"},
                  {"2026-03-01T00:00:00Z", "0"},
                  {"2026-03-01T00:10:00Z", "1"},
                  {"2026-03-01T00:10:00Z", "9"},  // the same time: the first counts
                  {"2026-03-01T01:00:00Z", "6"},
              });
  // The speeds in the table differ, so the speed found tells which row was matched. -1 stands for
  // no row and cannot be mistaken for one, as a speed below 0 is unreadable.
  const auto windAt = [&table](const std::string& time) {
    const WeatherRow* row = table.nearest(at(time));
    return row ? row->windSpeed : -1;
  };
  EXPECT_EQ(windAt("2026-03-01T00:10:00Z"), 1);
  // 299.999 s after the row at 00:00 and 300.001 s before the one at 00:10. The two checks after
  // this one move the time by a millisecond or less, onto the tie and past it.
  EXPECT_EQ(windAt("2026-03-01T00:04:59.999Z"), 0);
  EXPECT_EQ(windAt("2026-03-01T00:05:00Z"), 0);  // a tie: the earlier
  EXPECT_EQ(windAt("2026-03-01T00:05:00.001Z"), 1);
  // The limit is inclusive: exactly 600 s matches and one millisecond more does not.
  EXPECT_EQ(windAt("2026-02-28T23:50:00Z"), 0);  // 600 s before the first: still near
  EXPECT_EQ(windAt("2026-02-28T23:49:59.999Z"), -1);
  EXPECT_EQ(windAt("2026-03-01T00:30:00Z"), 2);       // 600 s after
  EXPECT_EQ(windAt("2026-03-01T00:30:00.001Z"), -1);  // a gap
  // 1200 s from the rows on both sides, so being midway between two rows does not help when both
  // are too far.
  EXPECT_EQ(windAt("2026-03-01T00:40:00Z"), -1);
  EXPECT_EQ(windAt("2026-03-01T00:49:59.999Z"), -1);
  EXPECT_EQ(windAt("2026-03-01T00:50:00Z"), 6);
  EXPECT_EQ(windAt("2026-03-01T01:10:00Z"), 6);
  EXPECT_EQ(windAt("2026-03-01T01:10:00.001Z"), -1);
  EXPECT_EQ(tableOf({"time", "wind_speed_m_s"}, {}).nearest(at("2026-03-01")), nullptr);
}

TEST(WindTable, BinsFromTheirLowEndUpToTheirHighEnd) {
  const std::pair<double, std::string> cases[] = {
      {0, "0-3"},  {2.999, "0-3"}, {3, "3-6"},  {5.99, "3-6"}, {6, "6-9"},
      {9, "9-12"}, {11.9, "9-12"}, {12, "12+"}, {40, "12+"},
  };
  for (const auto& [speed, name] : cases) {
    // Tests that there is a bin, not that its index is nonzero, so the first bin passes too. It
    // also guards the dereference below.
    ASSERT_TRUE(windBinOf(speed)) << speed;
    EXPECT_EQ(windBins[*windBinOf(speed)].name, name) << speed;
  }
  EXPECT_FALSE(windBinOf(-0.1));
  // NaN compares false with any bound, so it must not slip through into the open-ended last bin.
  EXPECT_FALSE(windBinOf(std::numeric_limits<double>::quiet_NaN()));
}

TEST(WindTable, PercentilesAndPassFractionPerGroupAndBin) {
  WindTable table;
  // In order: settle time, window RMS, then the peak, stay-put and RMS verdicts.
  const WindSwitch passed{1.0, 0.2, true, true, true};
  table.add("east", 4.0, passed);
  table.add("west", 1.0, {1.6, 0.5, true, false, true});
  table.add("east", 3.0, {2.0, 0.4, false, true, true});
  table.add("east", 5.9,
            {std::nullopt, 0.6, false, true, std::nullopt});  // not settled, not judged
  table.add("east", 5.0, {1.5, std::nullopt, true, true, true});
  table.add("west", 13.0, passed);
  table.add("west", -1, passed);  // no bin: nowhere
  const std::vector<WindRow> rows = table.rows();
  std::vector<std::vector<std::string>> fields;
  for (const WindRow& row : rows) {
    const auto f = windCsv::fields(row);
    fields.emplace_back(f.begin(), f.end());
  }
  // Bins without a switch get no row. In east's row, 4 switches have 3 settle times; the 90th
  // percentile lies at 0.9 * 2 = 1.8 steps into 1, 1.5, 2, which gives 1.5 + 0.8 * 0.5 = 1.9.
  // Three switches have all their verdicts and two of those pass throughout, hence 0.666666667.
  const std::vector<std::vector<std::string>> expected{
      // settle times 1, 2, 1.5: median 1.5, 90th 1.9; RMS 0.2, 0.4, 0.6.
      {"east", "3-6", "4", "3", "1.5", "1.9", "0.666666667", "0.4"},
      {"west", "0-3", "1", "1", "1.6", "1.6", "0", "0.5"},
      {"west", "12+", "1", "1", "1", "1", "1", "0.2"},
  };
  EXPECT_EQ(fields, expected);
  ASSERT_EQ(table.groups().size(), 2u);
  EXPECT_EQ(table.points(0).settledSwitches, 3u);
  EXPECT_EQ(table.points(0).points.size(), 3u);

  WindTable empty;
  // The switch is counted, but with no settle time, no RMS and one verdict missing, the
  // percentiles and the pass fraction stay empty instead of showing 0.
  empty.add("east", 2, {std::nullopt, std::nullopt, std::nullopt, true, true});
  const auto f = windCsv::fields(empty.rows().at(0));
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.end()),
            (std::vector<std::string>{"east", "0-3", "1", "0", "", "", "", ""}));
}

TEST(WindTable, APicturesPointsAreThinnedEvenly) {
  WindTable table;
  // With m as the most points drawn, every third of 3m + 5 switches would still leave m + 2
  // points, so 4 is the smallest stride that fits.
  const std::size_t count = 3 * WindTable::mostPointsDrawn + 5;
  for (std::size_t i = 0; i < count; ++i) {
    // The settle time is the switch's own index, so the points kept show which switches they came
    // from.
    table.add("g", 1,
              {static_cast<double>(i), std::nullopt, std::nullopt, std::nullopt, std::nullopt});
  }
  const WindTable::Points& points = table.points(0);
  EXPECT_EQ(points.settledSwitches, count);
  EXPECT_EQ(points.pointStride, 4u);
  ASSERT_LE(points.points.size(), WindTable::mostPointsDrawn);
  // Rounded up, because the switch at index 0 is kept and then every fourth after it.
  EXPECT_EQ(points.points.size(), (count + 3) / 4);
  for (std::size_t i = 0; i < points.points.size(); ++i) {
    ASSERT_EQ(points.points[i].settleTime, static_cast<double>(4 * i));
  }
  EXPECT_EQ(table.rows().at(0).settledSwitches, count);  // the table counts them all
}

}  // namespace
}  // namespace probe
