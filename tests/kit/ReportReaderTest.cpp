// The analysis report as the figures read it: a switch block with a stay-put
// failure and a value too wide for its field, a block the end of the log
// cut, the summary of an odd-only run, and what a report does not hold.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/finished/ReportReader.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using probe::testing::TempDir;
using probe::testing::writeFile;

// The name holds a line feed, so it runs over two lines and a reader can't take the first line
// alone as the name.
const std::string header = " Input file:  pos\nwith a line feed.dat\n Antena type: OBX \n";

// A complete block: settling errors, the stay-put failure with its time, and the RMS window. The
// azimuth and total errors are asterisks, which must be kept as text because they have no numeric
// value.
const std::string failedBlock =
    "====================================== \n"
    "#switch    1\n"
    "Switch time =   43200.480   Aprox. distance (deg)=  1.50\n"
    "Azimuth =     180.000\n"
    "Elevation =    46.500\n"
    "Az position error after 1.8 seconds =    ********\n"
    "EL position error after 1.8 seconds =      0.0472\n"
    "Total Position Error after 1.8 seconds = ********\n"
    "3 arcsec test for 0.5 seconds failed :\n"
    "time since switch when peak error <= 3.0 arcsec reached = 1.752 sec\n"
    "Az pos RMS for 2.3 <= t <= 4.3 sec =          0.7648\n"
    "EL pos RMS for 2.3 <= t <= 4.3 sec =          0.7801\n"
    "Total position RMS for 2.3 <= t <= 4.3 sec =  1.0924\n";

// Stops after the switch time, so the settling and the RMS lines are both absent.
const std::string cutBlock =
    "====================================== \n"
    "#switch    3\n"
    "Switch time =   43210.560   Aprox. distance (deg)=  1.50\n";

// Counts 3 positions although the blocks are numbered 1 and 3, because only ON positions were
// considered. Its line of "=" has no trailing blank, unlike the one that opens a switch block.
const std::string summary =
    "======================================\n"
    "Summary results:\n"
    " There are 3  ON and OFF source switch positions in total.\n"
    " Only ON  positions have been considered.\n"
    " (Az,El) = (   180.00 ,  46.50 )\n"
    " Total position error after 1.8 seconds =      0.0674\n"
    " Total position RMS for 2.3 <= t <= 4.3 sec =  1.0924\n"
    " 1  failed measurements of the 3 arcsec peak spec.\n"
    " 1  failed measurements of the 3 arcsec peak spec for 0.5 seconds\n"
    " 1  failed measurements of the 0.6 arcsec RMS spec.\n"
    " Report:  180 47    90     0.07  1  1.09  1\n";

// Reads a whole report as the figures command does: every switch block,
// then the summary.
void readWhole(const std::string& file) {
  // The order matters: the constructor opens the report, next() has to run until it returns
  // nothing, and the summary comes after that. A refusal may come from any of these steps, which
  // is why the refusal tests call this function as a whole.
  ReportReader report(file);
  while (report.next()) {
  }
  report.summary();
}

TEST(ReportReader, ReadsSwitchBlocksAndTheSummary) {
  TempDir dir;
  writeFile(dir.file("pos.pchk"), header + failedBlock + cutBlock + summary);
  ReportReader report(dir.file("pos.pchk"));
  // The name and the antenna type are available before the first call of next(), and the type
  // keeps its trailing blank.
  EXPECT_EQ(report.inputName(), "pos\nwith a line feed.dat");
  EXPECT_EQ(report.antennaType(), "OBX ");

  const auto first = report.next();
  ASSERT_TRUE(first);
  // The number keeps its leading blanks, as the field is four columns wide.
  EXPECT_EQ(first->numberField, "   1");
  EXPECT_EQ(first->time.value, 43200.48);
  // Tells that the settling lines are there, not that the values are numbers: the total error of
  // this very block is asterisks.
  EXPECT_TRUE(first->settled);
  EXPECT_EQ(first->totalError.text, "********");
  EXPECT_FALSE(first->totalError.isNumber());
  EXPECT_EQ(first->elError.text, "0.0472");
  // Must stop the test when empty, since the next line reads through it.
  ASSERT_TRUE(first->stayPutFailure);
  EXPECT_EQ(first->stayPutFailure->text, "1.752");
  EXPECT_TRUE(first->windowed);
  EXPECT_EQ(first->totalRms.value, 1.0924);

  const auto cut = report.next();
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->numberField, "   3");
  // A block cut short is still returned, with both flags false, and isn't treated as a damaged
  // report.
  EXPECT_FALSE(cut->settled);
  EXPECT_FALSE(cut->windowed);

  // The summary's heading ends the blocks; next() returns nothing there and leaves the summary to
  // be read.
  EXPECT_FALSE(report.next());
  const ReportSummary s = report.summary();
  EXPECT_EQ(s.switchesInTotal, "3");
  EXPECT_EQ(s.onlyConsidered, "ON");
  EXPECT_EQ(s.meanElevation.text, "46.50");
  EXPECT_EQ(s.settleLabel, "Total position error after 1.8 seconds");
  EXPECT_EQ(s.rmsLabel, "Total position RMS for 2.3 <= t <= 4.3 sec");
  EXPECT_EQ(s.rms.text, "1.0924");
  // The counts are text, so the sum joins them: "1", "1" and "1" give "111", which checks three
  // fields at once.
  EXPECT_EQ(s.peakFailures + s.stayPutFailures + s.rmsFailures, "111");
  EXPECT_EQ(s.reportLine, "Report:  180 47    90     0.07  1  1.09  1");
}

TEST(ReportReader, RefusesWhatIsNoFinishedReport) {
  // Covers an empty file, a foreign one, a missing or cut summary, a stray line between block and
  // summary, and text after the end. The last shows that summary() also checks that nothing
  // follows.
  const std::string reports[] = {
      "",
      "some other text\n",
      header + failedBlock,  // no summary: the run did not finish
      header + failedBlock + "a line of another kind\n" + summary,
      header + summary.substr(0, summary.find(" (Az")),  // the summary cut
      header + summary + "more after the summary\n",
  };
  for (const std::string& text : reports) {
    TempDir dir;
    writeFile(dir.file("pos.pchk"), text);
    EXPECT_THROW(readWhole(dir.file("pos.pchk")), CommandError) << text;
  }
}

// A line of fixed columns is the analysis's only when both its words and
// its length are right: each case has one of the two wrong.
TEST(ReportReader, RefusesAFixedColumnLineWithOneThingWrong) {
  struct Case {
    std::string_view what;
    std::string_view line;  // as the analysis writes it
    std::string_view wrong;
  };
  // The wrong lines come in two kinds: right words with a column too many or too few, and right
  // length with a changed word or a lost blank. A check of length alone or of words alone would
  // let one kind through.
  const Case cases[] = {
      {"switch number a column longer", "#switch    1", "#switch    1 "},
      {"switch number a column shorter", "#switch    1", "#switch   1"},
      {"switch number under another word", "#switch    1", "#Switch    1"},
      {"switch number without its blank", "#switch    1", "#switch#   1"},
      {"switch time a column longer", "Switch time =   43200.480   Aprox. distance (deg)=  1.50",
       "Switch time =   43200.480   Aprox. distance (deg)=  1.500"},
      {"switch time under another word", "Switch time =   43200.480   Aprox. distance (deg)=  1.50",
       "Switch tyme =   43200.480   Aprox. distance (deg)=  1.50"},
      {"mean position a column longer", " (Az,El) = (   180.00 ,  46.50 )",
       " (Az,El) = (   180.00 ,  46.50 ) "},
      {"mean position under another word", " (Az,El) = (   180.00 ,  46.50 )",
       " (El,Az) = (   180.00 ,  46.50 )"},
  };
  for (const Case& c : cases) {
    std::string text = header + failedBlock + summary;
    // The line feed is part of the search, so the match has to reach the end of its line; the
    // replacement leaves that line feed in place.
    const std::size_t at = text.find(std::string(c.line) + "\n");
    // Guards against a case that no longer matches the report text above, where replace() would
    // throw for a position out of range.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.line.size(), c.wrong);
    TempDir dir;
    writeFile(dir.file("pos.pchk"), text);
    EXPECT_THROW(readWhole(dir.file("pos.pchk")), CommandError) << c.what;
  }
}

}  // namespace
}  // namespace probe
