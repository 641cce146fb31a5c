// A run's plot script read block by block (PlotScriptReader): every time of
// every block from its own place, each refusal naming the line at fault, and
// the log's name given back from a title quoted in any way, well or not.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kit/finished/PlotScriptReader.h"
#include "output/GnuplotQuote.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;

// The lines of a block after its marks, as the analysis writes them.
const std::string blockEnd =
    "plot \"pointingProbePlot.dat\" using ($01):($02) axes x1y1 title \"Az cmd - on TE\" with "
    "lines lw  2 lt 3, \\\n"
    "\"pointingProbePlot.dat\" using ($01):($03) title \"El cmd - on TE\" with lines lw  2 lt 1 , "
    "\\\n"
    "\"pointingProbePlot.dat\" using ($01):($04) title \"Total position error\" with lines lw  2 "
    "lt 2\n"
    "pause 1\n"
    "#pause -1 \"Hit return to continue and crtl-C to stop:\"\n"
    " \n";

// A block with every time of its own, so that a time read from another
// place shows: in the analysis's scripts the marks' two ends share a time,
// and the stay-put check ends where the RMS window starts.
std::string block(const std::string& number, const std::string& times, const std::string& title) {
  return "#########################\n"
         "# switch #" +
         number + "\n" + times.substr(0, times.find('|')) + "\n" +
         "set yrange [ -3: 3]\n"
         "set xlabel \"UT time (sec)\"\n"
         "set ylabel \"Position offset (arcsec)\"\n"
         "set title \"" +
         title + " --- switch #" + number + "\"\n" + times.substr(times.find('|') + 1) + blockEnd;
}

const std::string twoBlocks = block("   1",
                                    "set xrange [ 43200.46: 43208.46]|"
                                    "set arrow from 43202.46,-3 to  43202.47,3 nohead lt 0\n"
                                    "set arrow from 43202.96,-3 to  43202.97,3 nohead lt 0\n"
                                    "set arrow from 43203.01,0.6 to  43204.96,0.6 nohead lt 0\n"
                                    "set arrow from 43203.02,-0.6 to  43204.99,-0.6 nohead lt 0\n",
                                    "position.dat") +
                              block("  12",
                                    "set xrange [ 43205.74: 43213.74]|"
                                    "set arrow from 43207.74,-3 to  43207.75,3 nohead lt 0\n"
                                    "set arrow from 43208.24,-3 to  43208.25,3 nohead lt 0\n"
                                    "set arrow from 43208.26,0.6 to  43210.24,0.6 nohead lt 0\n"
                                    "set arrow from 43208.27,-0.6 to  43210.27,-0.6 nohead lt 0\n",
                                    "position.dat") +
                              "exit\n";

std::vector<ScriptBlock> readAll(const std::string& file) {
  PlotScriptReader script(file);
  std::vector<ScriptBlock> blocks;
  while (std::optional<ScriptBlock> next = script.next()) blocks.push_back(*next);
  return blocks;
}

TEST(PlotScriptReader, ReadsEachTimeFromItsPlace) {
  TempDir dir;
  writeFile(dir.file("script"), twoBlocks);
  const std::vector<ScriptBlock> blocks = readAll(dir.file("script"));
  ASSERT_EQ(blocks.size(), 2u);
  const ScriptBlock& first = blocks[0];
  EXPECT_EQ(first.numberField, "   1");
  EXPECT_EQ(first.from, 43200.46);
  EXPECT_EQ(first.to, 43208.46);
  // The settle time and the end of the stay-put check, which the switch's
  // picture draws, are the marks' first ends.
  EXPECT_EQ(first.settle, 43202.46);
  EXPECT_EQ(first.stayPutEnd, 43202.96);
  // The RMS window, from the upper limit's mark.
  EXPECT_EQ(first.windowStart, 43203.01);
  EXPECT_EQ(first.windowEnd, 43204.96);
  EXPECT_EQ(first.inputName, "position.dat");
  const ScriptBlock& second = blocks[1];
  EXPECT_EQ(second.numberField, "  12");
  EXPECT_EQ(second.from, 43205.74);
  EXPECT_EQ(second.to, 43213.74);
  EXPECT_EQ(second.settle, 43207.74);
  EXPECT_EQ(second.stayPutEnd, 43208.24);
  EXPECT_EQ(second.windowStart, 43208.26);
  EXPECT_EQ(second.windowEnd, 43210.24);
}

// Each refusal names the line at fault, counted from 1 over the whole file.
TEST(PlotScriptReader, RefusalsNameTheLineAtFault) {
  struct Damage {
    const char* from;
    const char* to;
    const char* message;  // after the file's name
  };
  const Damage damages[] = {
      {"#########################\n# switch #   1", "##\n# switch #   1",
       ", line 1: not the analysis's plot script (no switch block)"},
      {"# switch #   1", "# switch #  1",
       ", line 2: not the analysis's plot script (no switch number)"},
      {"[ 43200.46:", "[ 43200.46;", ", line 3: not the analysis's plot script (no time range)"},
      {"[ 43200.46:", "[ 4320x.46:", ", line 3: not the analysis's plot script (no time range)"},
      {"set yrange [ -3: 3]", "set yrange [ -3: 4]",
       ", line 4: not the analysis's plot script (a line of the block differs)"},
      {"--- switch #   1\"", "--- switch #   2\"",
       ", line 7: not the analysis's plot script (no title)"},
      {"from 43202.46,-3", "from 43202.46,-2",
       ", line 8: not the analysis's plot script (no settling mark)"},
      {"from 43203.02,-0.6 to  43204.99", "from 43203.02,-0.6 to  4320x.99",
       ", line 11: not the analysis's plot script (no settling mark)"},
      {"pause 1\n#pause", "pause 2\n#pause",
       ", line 15: not the analysis's plot script (a line of the block differs)"},
      {"# switch #  12", "# switch # 12",
       ", line 19: not the analysis's plot script (no switch number)"},
      {"from 43208.26,0.6", "from 43208.26,0.5",
       ", line 27: not the analysis's plot script (no settling mark)"},
      {" \nexit\n", " \nexit\n\n",
       ", line 36: not the analysis's plot script (lines after \"exit\")"},
      {" \nexit\n", " \nend\n", ", line 35: not the analysis's plot script (no switch block)"},
      {" \nexit\n", " \n", " ends without its \"exit\" line: the run did not finish"},
  };
  TempDir dir;
  const std::string file = dir.file("script");
  for (const Damage& d : damages) {
    std::string text = twoBlocks;
    const std::size_t at = text.find(d.from);
    ASSERT_NE(at, std::string::npos) << d.from;
    writeFile(file, text.replace(at, std::string(d.from).size(), d.to));
    try {
      readAll(file);
      ADD_FAILURE() << d.to << ": read whole";
    } catch (const CommandError& e) {
      EXPECT_EQ(std::string(e.what()), file + d.message) << d.to;
    }
  }
}

// The log's name comes from the title as gnuplotQuote wrote it, whatever
// it holds; a title quoted otherwise (by hand, or by another program) keeps
// every backslash that starts no escape.
TEST(PlotScriptReader, GivesBackTheLogsNameFromItsTitle) {
  const std::pair<std::string, std::string> titles[] = {
      {"a\\\\b\\\"c\\`d", "a\\b\"c`d"},
      {"\\012\\001\\037\\177\\0123", std::string("\n\x01\x1f\x7f\n") + "3"},
      {"\\q \\n \\8 \\08 \\018 \\0a1 \\01a", "\\q \\n \\8 \\08 \\018 \\0a1 \\01a"},
      {"ends in a short escape \\01", "ends in a short escape \\01"},
      {"ends in a backslash \\", "ends in a backslash \\"},
      {"\\\\012", "\\012"},
      {"a \" quote left bare", "a \" quote left bare"},
  };
  TempDir dir;
  for (const auto& [quoted, name] : titles) {
    std::string text = twoBlocks;
    const std::string title = "set title \"position.dat --- switch #   1\"";
    text.replace(text.find(title), title.size(), "set title \"" + quoted + " --- switch #   1\"");
    writeFile(dir.file("script"), text);
    const std::vector<ScriptBlock> blocks = readAll(dir.file("script"));
    ASSERT_EQ(blocks.size(), 2u) << quoted;
    EXPECT_EQ(blocks[0].inputName, name) << quoted;
    EXPECT_EQ(blocks[1].inputName, "position.dat") << quoted;
  }

  // Any name, quoted by gnuplotQuote, comes back whole.
  std::mt19937 random(20250316);
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(0, 40);
  const std::string escapes =
      "\\\"`\n\x01\x7f"
      "01234567";
  for (int i = 0; i < 2000; ++i) {
    std::string name;
    for (int n = length(random); n > 0; --n) {
      name += i % 2 == 0 ? static_cast<char>(byte(random))
                         : escapes[static_cast<std::size_t>(byte(random)) % escapes.size()];
    }
    EXPECT_EQ(unquoteGnuplot(gnuplotQuote(name)), name);
  }
}

}  // namespace
}  // namespace probe
