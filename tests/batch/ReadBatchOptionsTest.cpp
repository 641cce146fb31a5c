// The batch's command line: what it hands on to the program and GNU
// parallel, and what it refuses before anything runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/command/ReadBatchOptions.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

struct Accepted {
  std::vector<std::string> line;
  std::vector<std::string> inputs;
  std::vector<std::string> words;
};

TEST(readBatchOptions, SeparatesLogsFromTheProgramsWords) {
  const Accepted cases[] = {
      {{"-o", "out", "a.dat", "nights/"}, {"a.dat", "nights/"}, {}},
      {{"a.dat", "--output=out", "b.dat"}, {"a.dat", "b.dat"}, {}},
      // Names that the program would take as settings are logs here.
      {{"-oout", "obx", "40", "plot.dat", "--", "obx", "40"},
       {"obx", "40", "plot.dat"},
       {"obx", "40"}},
      {{"-o", "out", "x", "--", "main", "all", "odd", "EVEN", "both", "noplot", "KQ07", "pm03"},
       {"x"},
       {"main", "all", "odd", "EVEN", "both", "noplot", "KQ07", "pm03"}},
      {{"-o", "out", "x", "--", "2147483647"}, {"x"}, {"2147483647"}},
      {{"-o", "out", "x", "-j", "100000", "--", "0040"}, {"x"}, {"0040"}},
  };
  for (const Accepted& c : cases) {
    const BatchOptions options = readBatchOptions(c.line);
    EXPECT_EQ(options.outputFolder, "out");
    EXPECT_EQ(options.inputs, c.inputs);
    EXPECT_EQ(options.programWords, c.words);
  }
}

TEST(readBatchOptions, TakesTheEnginesOptionsAsTheyStand) {
  const BatchOptions options =
      readBatchOptions({"-o", "out", "-j", "50%", "-S", "2/ssh -p 2222 node1,:", "--sshlogin=node2",
                        "--slf", "hosts", "--ssh", "ssh -i key", "-e", "txt", "--extension=.log",
                        "--figures", "--force", "--band", "2.5", "--group=ant/([^/]+)/", "logs"});
  EXPECT_EQ(options.jobs, "50%");
  EXPECT_EQ(options.sshLogins, (std::vector<std::string>{"2/ssh -p 2222 node1,:", "node2"}));
  EXPECT_EQ(options.sshLoginFile, "hosts");
  EXPECT_EQ(options.sshCommand, "ssh -i key");
  EXPECT_EQ(options.extensions, (std::vector<std::string>{".txt", ".log"}));
  EXPECT_TRUE(options.figures);
  EXPECT_TRUE(options.force);
  EXPECT_EQ(options.band, 2.5);
  EXPECT_EQ(options.groupPattern, "ant/([^/]+)/");
}

struct Refused {
  std::vector<std::string> line;
  std::string because;  // part of the message
};

TEST(readBatchOptions, RefusesWhatWouldMisleadTheProgramOrTheEngine) {
  const Refused cases[] = {
      {{"-o", "out", "x", "--", "plot"}, "never plots"},
      {{"-o", "out", "x", "--", "Plotting"}, "never plots"},
      {{"-o", "out", "x", "--", "-h"}, "no options"},
      {{"-o", "out", "x", "--", "-5"}, "no options"},
      {{"-o", "out", "x", "--", ""}, "empty"},
      {{"-o", "out", "x", "--", "night.dat"}, "not a word"},
      {{"-o", "out", "x", "--", "a b"}, "not a word"},
      {{"-o", "out", "x", "--", "$(id)"}, "not a word"},
      {{"-o", "out", "x", "--", "2147483648"}, "too large"},
      {{"-o", "out", "x", "-j", "many"}, "-j takes"},
      {{"-o", "out", "x", "-j", "99999999999999999999"}, "at most"},
      {{"-o", "out", "x", "-j", "+18446744073709551617"}, "at most"},
      {{"-o", "out", "x", "-j", "100001"}, "at most"},
      {{"-o", "out", "x", "-j", "-"}, "-j takes"},
      {{"-o", "out", "x", "-j", "5%%"}, "-j takes"},
      {{"-o", "out", "x", "--", "99999999999999999999"}, "too large"},
      {{"-o", "out", "x", "--band", "0"}, "--band takes"},
      {{"-o", "out", "x", "--band", "-1"}, "--band takes"},
      {{"-o", "out", "x", "--band", "1e3"}, "--band takes"},
      {{"-o", "out", "x", "--band", "nan"}, "--band takes"},
      {{"-o", "out", "x", "--band", "1001"}, "--band takes"},
      {{"-o", "out", "x", "--band", ""}, "--band takes"},
      {{"-o", "out", "x", "--group", "antenna"}, "needs a group"},
      {{"-o", "out", "x", "--group", "(unclosed"}, "not a regular expression"},
      {{"-o", "out", "-x.dat"}, "./-x.dat"},
      {{"-o"}, "needs a value"},
      {{"x.dat"}, "no output folder"},
      {{"-o", "out"}, "no logs"},
  };
  for (const Refused& c : cases) {
    try {
      readBatchOptions(c.line);
      ADD_FAILURE() << "accepted: " << testing::PrintToString(c.line);
    } catch (const CommandError& e) {
      EXPECT_TRUE(e.isUsage());
      EXPECT_NE(std::string(e.what()).find(c.because), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace probe
