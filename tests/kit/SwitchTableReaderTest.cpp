// The run's switch table as the figures read it: rows as the analysis
// writes them, and rows with a single thing wrong, which are no rows.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "kit/finished/SwitchTableReader.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

// The tables in the first two tests begin with this line, so no row there is refused for want of a
// header; the last test leaves it out.
const std::string header = "Switch#    3\"peak test Pass?   0.6\"rms test Pass?\n";

TEST(SwitchTableReader, ReadsTheVerdictsOfEveryRow) {
  TempDir dir;
  // A verdict takes three columns, "y  " or "NO ", so rows keep one length whichever verdicts they
  // hold, and the trailing blanks count.
  writeFile(dir.file("switch.failures"), header +
                                             "   1              y                    NO \n"
                                             "   2              NO                   y  \n"
                                             "****              y                    y  \n");
  SwitchTableReader table(dir.file("switch.failures"));
  const auto first = table.next();
  ASSERT_TRUE(first);
  // The number stays text with its leading blanks, since one too wide for its four columns arrives
  // as asterisks, as in the third row.
  EXPECT_EQ(first->numberField, "   1");
  EXPECT_TRUE(first->peakPassed);
  EXPECT_FALSE(first->rmsPassed);
  const auto second = table.next();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->peakPassed);
  EXPECT_TRUE(second->rmsPassed);
  const auto wide = table.next();
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->numberField, "****");
  // Past the last row the result is empty; the end of the table is no error.
  EXPECT_FALSE(table.next());
}

TEST(SwitchTableReader, RefusesARowWithOneThingWrong) {
  // From the third row on, the length is that of a good row, so the word, mark or place must
  // itself be noticed.
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"a column longer", "   1              y                    NO  "},
      {"a column shorter", "   1              y                    NO"},
      {"peak verdict of another word", "   1              yes                  NO "},
      {"RMS verdict of another word", "   1              y                    no "},
      {"a mark in the blanks before the peak verdict",
       "   1    x         y                    NO "},
      {"a mark in the blanks before the RMS verdict", "   1              y           x        NO "},
      {"the verdicts a column to the left", "   1             y                    NO  "},
  };
  for (const auto& [what, row] : rows) {
    TempDir dir;
    writeFile(dir.file("switch.failures"), header + std::string(row) + "\n");
    SwitchTableReader table(dir.file("switch.failures"));
    // The reader is built outside this check, so the throw must come from reading the row, not
    // from the header.
    EXPECT_THROW(table.next(), CommandError) << what;
  }
}

TEST(SwitchTableReader, RefusesAFileWithoutItsHeader) {
  TempDir dir;
  writeFile(dir.file("switch.failures"), "   1              y                    NO \n");
  // Here the constructor itself must throw, before a row is asked for.
  EXPECT_THROW(SwitchTableReader(dir.file("switch.failures")), CommandError);
}

}  // namespace
}  // namespace probe
