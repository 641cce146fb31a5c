// When a log was recorded: calendar dates, UTC instants and the rule that
// dates a log from its first record, else its name, else not at all.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "batch/season/CalendarDate.h"
#include "batch/season/DatePattern.h"
#include "batch/season/LogDate.h"
#include "batch/season/UtcInstant.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

std::string textOf(const std::optional<CalendarDate>& date) {
  return date ? date->text() : std::string("none");
}

TEST(CalendarDate, RealDatesOnly) {
  EXPECT_TRUE(CalendarDate::of(2024, 2, 29));
  EXPECT_TRUE(CalendarDate::of(2000, 2, 29));   // a 400th year is leap
  EXPECT_FALSE(CalendarDate::of(1900, 2, 29));  // a 100th is not
  EXPECT_FALSE(CalendarDate::of(2023, 2, 29));
  EXPECT_FALSE(CalendarDate::of(2024, 2, 30));
  EXPECT_FALSE(CalendarDate::of(2024, 4, 31));
  EXPECT_TRUE(CalendarDate::of(2024, 12, 31));
  EXPECT_FALSE(CalendarDate::of(2024, 13, 1));
  EXPECT_FALSE(CalendarDate::of(2024, 0, 1));
  EXPECT_FALSE(CalendarDate::of(2024, 1, 0));
  EXPECT_FALSE(CalendarDate::of(10000, 1, 1));
  EXPECT_EQ(textOf(dateOfDigits("2024", "1", "05")), "2024-01-05");
  EXPECT_EQ(textOf(dateOfDigits("2024", "+1", "05")), "none");
  EXPECT_EQ(textOf(dateOfDigits("2024", "", "05")), "none");
  EXPECT_EQ(textOf(dateOfDigits("2024", "1 ", "05")), "none");
}

TEST(CalendarDate, DaysCountedWithoutAGapFromYear0To9999) {
  EXPECT_EQ((CalendarDate{1970, 1, 1}.daysSinceEpoch()), 0);
  EXPECT_EQ((CalendarDate{2000, 3, 1}.daysSinceEpoch()), 11017);
  EXPECT_EQ((CalendarDate{1969, 12, 31}.daysSinceEpoch()), -1);
  EXPECT_EQ((CalendarDate{1900, 1, 1}.daysSinceEpoch()), -25567);
  // Every day follows the one before, and reads back as itself.
  CalendarDate day{0, 1, 1};
  long long count = day.daysSinceEpoch();
  EXPECT_EQ(count, -719528);
  while (day.year < 10000) {
    ASSERT_EQ(CalendarDate::fromDaysSinceEpoch(count), day) << day.text();
    ++count;
    if (const std::optional<CalendarDate> next =
            CalendarDate::of(day.year, day.month, day.day + 1)) {
      day = *next;
    } else if (day.month < 12) {
      day = {day.year, day.month + 1, 1};
    } else {
      day = {day.year + 1, 1, 1};
    }
    if (day.year < 10000) {
      ASSERT_EQ(day.daysSinceEpoch(), count) << day.text();
    }
  }
}

TEST(UtcInstant, TimesOfDayPastMidnightFallOnLaterDates) {
  const CalendarDate date{2026, 3, 1};
  struct Case {
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {0, "2026-03-01T00:00:00.000Z"},
      {43215.12, "2026-03-01T12:00:15.120Z"},
      {86399.9994, "2026-03-01T23:59:59.999Z"},
      {86399.9996, "2026-03-02T00:00:00.000Z"},
      {86401.5, "2026-03-02T00:00:01.500Z"},
      {3 * 86400.0 + 7, "2026-03-04T00:00:07.000Z"},
      {-0.25, "2026-02-28T23:59:59.750Z"},
      // Rounded as the program prints to three decimals: from the stored
      // value, an exact tie to even.
      {0.0625, "2026-03-01T00:00:00.062Z"},
      {0.1875, "2026-03-01T00:00:00.188Z"},
      {1.0005, "2026-03-01T00:00:01.000Z"},  // stored just below the half
  };
  for (const Case& c : cases) {
    const std::optional<UtcInstant> instant = instantAfter(date, c.seconds);
    ASSERT_TRUE(instant) << c.seconds;
    EXPECT_EQ(instant->isoText(), c.text) << c.seconds;
  }
  EXPECT_EQ(instantAfter(date, 86'401'500LL).isoText(), "2026-03-02T00:00:01.500Z");
  EXPECT_EQ((UtcInstant{-1}.isoText()), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ((UtcInstant{0}.isoText()), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(instantAfter(CalendarDate{1900, 1, 1}, 1.5)->isoText(), "1900-01-01T00:00:01.500Z");
  EXPECT_FALSE(instantAfter(date, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(instantAfter(date, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(instantAfter(date, 1e13));
  EXPECT_FALSE(instantAfter(CalendarDate{9999, 12, 31}, 86400.0));
  EXPECT_TRUE(instantAfter(CalendarDate{9999, 12, 31}, 86399.999));
  EXPECT_FALSE(instantAfter(CalendarDate{0, 1, 1}, -0.001));
}

TEST(LogDate, FromTheFirstRecordThenTheNameThenNone) {
  struct Case {
    std::optional<std::string> record;
    std::string name;
    std::string date;
    DateSource from;
  };
  const Case cases[] = {
      {"2026-03-01T23:59:58.500 12.0 45.0 0 0 12.0 45.0", "a/2025-01-01/p.dat", "2026-03-01",
       DateSource::records},
      {"2026-03-01T23:59:58.500Z 12.0 45.0", "p.dat", "2026-03-01", DateSource::records},
      // Not the date-and-time form: the name's date.
      {"23:59:58.500 12.0 45.0", "a/2025-01-01/p.dat", "2025-01-01", DateSource::path},
      {"2026-03-01 23:59:58.500 12.0", "a/2025_01_02/p.dat", "2025-01-02", DateSource::path},
      {"2026-02-30T23:59:58.500 12.0", "a/20250103/p.dat", "2025-01-03", DateSource::path},
      {"2026/03/01T23:59:58.500 12.0", "p.dat", "none", DateSource::none},
      {"26-03-01T23:59:58.500", "p.dat", "none", DateSource::none},
      {std::nullopt, "night-2025-01-04.dat", "2025-01-04", DateSource::path},
      {std::nullopt, "./position.dat", "none", DateSource::none},
      {"", "position.dat", "none", DateSource::none},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> record;
    if (c.record) record = *c.record;
    const LogDate date = logDate(record, c.name, nullptr);
    EXPECT_EQ(textOf(date.date), c.date) << c.name;
    EXPECT_EQ(date.from, c.from) << c.name;
  }
  EXPECT_EQ(dateSourceName(DateSource::records), "records");
  EXPECT_EQ(dateSourceName(DateSource::path), "path");
  EXPECT_EQ(dateSourceName(DateSource::none), "none");
}

TEST(LogDate, TheLastRealDateInTheName) {
  const std::pair<std::string, std::string> cases[] = {
      {"/data/2024-01-15/pos.dat", "2024-01-15"},
      {"/data/2024_01_15/pos.dat", "2024-01-15"},
      {"/data/20240115/pos.dat", "2024-01-15"},
      {"/data/ant3-20240115.dat.gz", "2024-01-15"},
      {"/data/2024-01-15x/pos.dat", "2024-01-15"},  // a letter may follow
      {"v20240115.dat", "2024-01-15"},              // or come before
      {"2024-01-15T22:10:00.log", "2024-01-15"},
      // Two dates: the last counts, in a folder or in the name.
      {"/data/2024-01-15/night-2024-01-16.dat", "2024-01-16"},
      {"/data/2024-01-16/night-2024-01-15.dat", "2024-01-15"},
      {"/data/20240115/20240116", "2024-01-16"},
      // The last real one: one that is no date does not hide an earlier one.
      {"/data/2024-01-15/run-20240230.dat", "2024-01-15"},
      {"/data/2024-01-15/run-2024-13-01.dat", "2024-01-15"},
      // Near misses.
      {"20240230.dat", "none"},   // 30 February
      {"120240115.dat", "none"},  // a digit before
      {"202401151.dat", "none"},  // a digit after
      {"2024-01-151.dat", "none"},
      {"12024-01-15.dat", "none"},
      {"2024-01_15.dat", "none"},  // mixed separators
      {"2024_01-15.dat", "none"},
      {"2024-0115.dat", "none"},
      {"202401-15.dat", "none"},
      {"2024/01/15/pos.dat", "none"},  // not one of the forms
      {"2024-1-15.dat", "none"},
      {"18991231.dat", "none"},  // years 1900 to 2099 only
      {"21000101.dat", "none"},
      {"19000101.dat", "1900-01-01"},
      {"20991231.dat", "2099-12-31"},
      {"2024-01-1", "none"},  // cut short at the end
      {"2024-01-", "none"},
      {"", "none"},
      {"serial 1234567890123456 2024-02-29.dat", "2024-02-29"},
  };
  for (const auto& [name, date] : cases) EXPECT_EQ(textOf(dateInName(name)), date) << name;
}

TEST(LogDate, APatternReplacesTheRuleForNames) {
  const DatePattern dayFirst(R"((\d{4})?.*?(\d{1,2})\.(\d{1,2}))");
  const DatePattern yearMonthDay(R"(y(\d+)m(\d+)d(\d+))");
  EXPECT_EQ(textOf(yearMonthDay.dateIn("/a/y2024m1d5/p.dat")), "2024-01-05");
  // The last match that is a real date.
  EXPECT_EQ(textOf(yearMonthDay.dateIn("y2024m1d5/y2024m2d30/p.dat")), "2024-01-05");
  EXPECT_EQ(textOf(yearMonthDay.dateIn("y2024m1d5/y2024m2d6/p.dat")), "2024-02-06");
  EXPECT_EQ(textOf(yearMonthDay.dateIn("y24m1d5.dat")), "none");  // year out of range
  EXPECT_EQ(textOf(yearMonthDay.dateIn("y1899m1d5.dat")), "none");
  EXPECT_EQ(textOf(yearMonthDay.dateIn("p.dat")), "none");
  // A group that took part in no match is no date.
  EXPECT_EQ(textOf(dayFirst.dateIn("x 3.4")), "none");
  // The pattern, not the rule, when there is one; the records first all the same.
  const LogDate byPattern = logDate(std::nullopt, "2023-05-05/y2024m1d5", &yearMonthDay);
  EXPECT_EQ(textOf(byPattern.date), "2024-01-05");
  EXPECT_EQ(byPattern.from, DateSource::path);
  EXPECT_EQ(logDate(std::nullopt, "2023-05-05/p.dat", &yearMonthDay).from, DateSource::none);
  const std::string record = "2022-02-02T01:00:00.000 1 2 3";
  EXPECT_EQ(textOf(logDate(record, "y2024m1d5", &yearMonthDay).date), "2022-02-02");
}

TEST(LogDate, APatternWithoutThreeGroupsIsRefused) {
  for (const std::string pattern : {"(\\d{4})-(\\d\\d)", "\\d{8}", "(unclosed"}) {
    try {
      DatePattern refused(pattern);
      ADD_FAILURE() << pattern;
    } catch (const CommandError& e) {
      EXPECT_TRUE(e.isUsage()) << pattern;
      EXPECT_NE(std::string(e.what()).find("--date-pattern"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(pattern), std::string::npos);
    }
  }
}

TEST(LogDate, TheStartIsTheDateAndTheFirstSamplesTime) {
  const LogDate records{CalendarDate{2026, 3, 1}, DateSource::records};
  EXPECT_EQ(logStart(records, 86399.25)->isoText(), "2026-03-01T23:59:59.250Z");
  EXPECT_FALSE(logStart(records, std::nullopt));  // no sample read
  EXPECT_FALSE(logStart(LogDate{}, 10.0));
  EXPECT_FALSE(logStart(records, std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace probe
