// Typed CSV tables: rows written by their columns' enumerations and read
// back the same way, a table joined from two definitions, a file of someone
// else's with its own header, and the rows set aside from it.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/reading/CsvReader.h"
#include "text/tables/CsvHeaderMap.h"
#include "text/tables/CsvRow.h"
#include "text/tables/CsvTableReader.h"
#include "text/tables/CsvValues.h"
#include "text/tables/SkippedRows.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// A table's definition pairs an enumeration of its columns with their header names. LogColumn::log
// and FigureColumn::time are both 0, so in a joined row it is the enumeration's type that tells
// them apart.
struct LogColumn {
  enum Column : std::size_t { log, runFolder };
  static constexpr auto names = csvColumnNames<Column>({
      {log, "log"},
      {runFolder, "run_folder"},
  });
};

struct FigureColumn {
  enum Column : std::size_t { time, passed, note };
  static constexpr auto names = csvColumnNames<Column>({
      {time, "time_s"},
      {passed, "passed"},
      {note, "note"},
  });
};

using JoinedRow = CsvRow<LogColumn, FigureColumn>;

// The columns of the second definition follow the two of the first: time moves from 0 to 2 and
// note from 2 to 4.
static_assert(JoinedRow::size == 5);
static_assert(JoinedRow::names[2] == "time_s" && JoinedRow::names[4] == "note");

TEST(CsvRow, WritesTheHeaderAndEachRowByItsColumns) {
  EXPECT_EQ(CsvRow<FigureColumn>::header(), "time_s,passed,note\r\n");
  EXPECT_EQ(JoinedRow::header(), "log,run_folder,time_s,passed,note\r\n");

  CsvRow<FigureColumn> figures;
  // Filled in any order, written in the table's.
  figures[FigureColumn::note] = "a \"quoted\", two-line\nnote";
  figures[FigureColumn::passed] = csvTruth(true);
  figures[FigureColumn::time] = "1.5";
  // Quotes go around the note alone, with its inner quotes doubled. Its bare line feed stays as it
  // is, while the record itself ends in CR LF.
  EXPECT_EQ(figures.record(), "1.5,TRUE,\"a \"\"quoted\"\", two-line\nnote\"\r\n");

  JoinedRow joined;
  joined[LogColumn::log] = "night, 1.dat";
  joined[LogColumn::runFolder] = "runs/n";
  // Fills the three figure columns by their definition and leaves the two log columns as set
  // above.
  joined.take(figures);
  EXPECT_EQ(joined.record(),
            "\"night, 1.dat\",runs/n,1.5,TRUE,\"a \"\"quoted\"\", two-line\nnote\"\r\n");
  EXPECT_EQ(joined[FigureColumn::time], "1.5");
}

// A column added to a table and forgotten by a writer is found by the first
// row that writer writes, not by a reader of the file.
TEST(CsvRow, AColumnGivenNoValueIsAFault) {
  CsvRow<FigureColumn> row;
  row[FigureColumn::time] = "1";
  // An empty string counts as a value given, so the fault must name passed, which was never
  // assigned, and not note.
  row[FigureColumn::note] = "";
  try {
    row.record();
    // Reached only if record() does not throw; without it a missing exception would go unnoticed.
    ADD_FAILURE() << "written";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()), "the table's column passed was given no value");
  }
  row[FigureColumn::passed] = "";
  EXPECT_EQ(row.record(), "1,,\r\n");
}

TEST(CsvTableReader, ReadsBackEveryColumnOfEveryRow) {
  TempDir dir;
  // The fields hold what a writer has to quote: a comma, quotes, and a CR LF inside a field that
  // must not end the record. The last row is empty throughout and must still come back as a row.
  const std::vector<std::vector<std::string>> written{
      {"a.dat", "runs/a", "1.25", "TRUE", ""},
      {"b, \"c\"\r\nd.dat", "runs/b", "", "FALSE", "x,y"},
      {"", "", "", "", ""},
  };
  std::string file = JoinedRow::header();
  for (const std::vector<std::string>& fields : written) {
    JoinedRow row;
    row[LogColumn::log] = fields[0];
    row[LogColumn::runFolder] = fields[1];
    row[FigureColumn::time] = fields[2];
    row[FigureColumn::passed] = fields[3];
    row[FigureColumn::note] = fields[4];
    file += row.record();
  }
  writeFile(dir.file("t.csv"), file);

  auto table = CsvTableReader<LogColumn, FigureColumn>::open(dir.file("t.csv"));
  ASSERT_TRUE(table);
  JoinedRow row;
  std::vector<std::vector<std::string>> read;
  // The same row is filled anew on each pass, so its fields are copied out before the next call.
  while (table->next(row)) {
    read.push_back({row[LogColumn::log], row[LogColumn::runFolder], row[FigureColumn::time],
                    row[FigureColumn::passed], row[FigureColumn::note]});
  }
  EXPECT_FALSE(table->broken());
  EXPECT_EQ(read, written);

  // The columns of one of the joined tables, read on their own.
  CsvRow<FigureColumn> figures;
  // The last row read was the empty one, so its three figure columns give two commas. Those fields
  // count as given, or record() would throw.
  figures.take(row);
  EXPECT_EQ(figures.record(), ",,\r\n");
}

TEST(CsvTableReader, ReadsNoOtherTable) {
  TempDir dir;
  const std::pair<const char*, std::string> others[] = {
      {"missing", ""},
      {"empty", ""},
      {"another header", "time_s,passed\r\n1,TRUE\r\n"},
      {"a column more", "time_s,passed,note,more\r\n"},
      {"the columns in another order", "passed,time_s,note\r\n"},
      {"a header in faulty quotes", "time_s,passed,\"note\"x\r\n"},
  };
  // The label doubles as the file's name, so no case sees the text of another.
  for (const auto& [label, text] : others) {
    const std::string file = dir.file(label);
    if (std::string(label) != "missing") writeFile(file, text);
    EXPECT_FALSE(CsvTableReader<FigureColumn>::open(file)) << label;
  }
  // A directory exists but is no table, and open must refuse it just as it does a missing file.
  EXPECT_FALSE(CsvTableReader<FigureColumn>::open(dir.path().string()));
}

// A row of another width, or in faulty quotes, stops the reading there: the
// rows before it are read, and broken() tells.
TEST(CsvTableReader, StopsAtARowNotOfTheTable) {
  TempDir dir;
  // One field too few, one too many, and then the right three with a quote inside an unquoted
  // field.
  for (const std::string bad : {"1,TRUE\r\n", "1,TRUE,a,b\r\n", "1,TRUE,a\"b\r\n"}) {
    writeFile(dir.file("t.csv"), "time_s,passed,note\r\n1,TRUE,\r\n" + bad + "2,FALSE,\r\n");
    auto table = CsvTableReader<FigureColumn>::open(dir.file("t.csv"));
    ASSERT_TRUE(table);
    CsvRow<FigureColumn> row;
    EXPECT_TRUE(table->next(row)) << bad;
    EXPECT_FALSE(table->next(row)) << bad;
    EXPECT_TRUE(table->broken()) << bad;
    // The header is record 1 and the good row record 2, so the reader stands at the bad one,
    // record 3.
    EXPECT_EQ(table->records().recordNumber(), 3u) << bad;
    // The stop is final: the well-formed row 2,FALSE, that follows must not be read.
    EXPECT_FALSE(table->next(row)) << bad;
    // A failed next leaves the values of the last good row in place.
    EXPECT_EQ(row[FigureColumn::time], "1") << bad;
  }
}

struct WeatherColumn {
  enum Column : std::size_t { time, windSpeed, temperature };
  static constexpr auto names = csvColumnNames<Column>({
      {time, "time"},
      {windSpeed, "wind_speed_m_s"},
      {temperature, "temperature_c"},
  });
};

// A file of someone else's: its known columns found by name, in any order
// among others; unreadable rows set aside and counted.
TEST(CsvHeaderMap, FindsTheKnownColumnsAmongOthers) {
  TempDir dir;
  writeFile(dir.file("weather.csv"),
            "station,wind_speed_m_s,humidity,time,wind_speed_m_s\r\n"
            "A,3.5,80,2024-03-15T00:00:00Z,9\r\n"
            "A,n/a,80,2024-03-15T00:10:00Z,9\r\n"
            "A,4\r\n"
            "\"A\"x,5,80,2024-03-15T00:30:00Z\r\n"
            "A,6,80,2024-03-15T00:40:00Z\r\n");
  CsvReader records(dir.file("weather.csv"));
  // The first record is the header; the map must be built from it before the next call moves on to
  // the data.
  ASSERT_TRUE(records.next());
  const CsvHeaderMap<WeatherColumn> columns(records.fields());
  EXPECT_TRUE(columns.has(WeatherColumn::time));
  EXPECT_TRUE(columns.has(WeatherColumn::windSpeed));
  EXPECT_FALSE(columns.has(WeatherColumn::temperature));
  EXPECT_EQ(columns.missing({WeatherColumn::temperature, WeatherColumn::time}),
            std::vector<std::string_view>{"temperature_c"});

  std::vector<std::pair<std::string, double>> kept;
  SkippedRows skipped;
  while (records.next()) {
    // The fault is checked before any field is looked up, so a record in faulty quotes is set
    // aside with the reader's own reason.
    if (!records.fault().empty()) {
      skipped.add(records, records.fault());
      continue;
    }
    // The lookup comes back empty both for a column that the header lacks and for a row too short
    // to reach it, as A,4 is for the time.
    const auto time = columns.field(records.fields(), WeatherColumn::time);
    const auto wind = columns.field(records.fields(), WeatherColumn::windSpeed);
    EXPECT_FALSE(columns.field(records.fields(), WeatherColumn::temperature));
    const std::optional<double> speed = wind ? numberIn(*wind) : std::nullopt;
    // Time is tested first, so a row lacking both would be set aside for its time.
    if (!time) {
      skipped.add(records, "no time");
    } else if (!speed) {
      skipped.add(records, "no wind speed");
    } else {
      kept.emplace_back(*time, *speed);
    }
  }
  // The first of two columns of a name counts.
  EXPECT_EQ(kept, (std::vector<std::pair<std::string, double>>{{"2024-03-15T00:00:00Z", 3.5},
                                                               {"2024-03-15T00:40:00Z", 6}}));
  EXPECT_EQ(skipped.count(), 3u);
  EXPECT_EQ(skipped.message(), "3 rows of " + dir.file("weather.csv") +
                                   " set aside (lines 3, 4 and 5; line 3: no wind speed)");
}

TEST(SkippedRows, NamesTheFirstLinesAndCountsTheRest) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 25; ++i) text += "x\r\n";
  writeFile(dir.file("w.csv"), text);
  CsvReader records(dir.file("w.csv"));
  SkippedRows skipped;
  EXPECT_EQ(skipped.message(), "");
  // The row is named by the reader's current position, so a record must be read before add is
  // called.
  records.next();
  skipped.add(records, "no time");
  EXPECT_EQ(skipped.message(), "1 row of " + dir.file("w.csv") + " set aside (line 1: no time)");
  while (records.next()) skipped.add(records, "later");
  EXPECT_EQ(skipped.count(), 25u);
  // Ten lines are named and the other 15 of the 25 only counted; the reason "later" never shows
  // because the first row's is kept.
  EXPECT_EQ(skipped.message(), "25 rows of " + dir.file("w.csv") +
                                   " set aside (lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 15 more; "
                                   "line 1: no time)");
}

TEST(CsvValues, ReadAsTheTablesWriteThem) {
  // Blanks around a number and a leading plus are accepted. Refused are NaN, infinity, a value
  // beyond the range of double such as 1e999, and anything left over after the number.
  const std::pair<const char*, std::optional<double>> numbers[] = {
      {"1.5", 1.5},
      {"-0.25", -0.25},
      {"12", 12},
      {"1e-3", 0.001},
      {" 7 ", 7},
      {"+2", 2},
      {".5", 0.5},
      {"", std::nullopt},
      {"NaN", std::nullopt},
      {"inf", std::nullopt},
      {"1e999", std::nullopt},
      {"1.5x", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"+-1", std::nullopt},
      {"+", std::nullopt},
      {"TRUE", std::nullopt},
  };
  for (const auto& [field, value] : numbers) EXPECT_EQ(numberIn(field), value) << field;
  EXPECT_EQ(truthIn("TRUE"), true);
  // An optional holding false equals false, but an empty one does not, so this also proves that
  // the field was recognised.
  EXPECT_EQ(truthIn("FALSE"), false);
  // Truth values must match exactly: unlike " 7 " for a number, " TRUE" with its blank is refused,
  // and so is lower case.
  for (const char* other : {"", "true", "1", " TRUE"}) EXPECT_EQ(truthIn(other), std::nullopt);
  EXPECT_EQ(csvTruth(false), "FALSE");
}

}  // namespace
}  // namespace probe
