// The batch's command line: what it hands on to the program and GNU
// parallel. What it refuses is in tests/kit/command_lines.py, with the
// refusals of every kit command.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/command/ReadBatchOptions.h"

namespace probe {
namespace {

// A command line and what it must be split into: the logs, and the words after "--" that go to the
// program. The output folder is not listed, since it is "out" in every case.
struct Accepted {
  std::vector<std::string> line;
  std::vector<std::string> inputs;
  std::vector<std::string> words;
};

TEST(batchOptionTable, SeparatesLogsFromTheProgramsWords) {
  // The folder is given as "-o out", "-oout" and "--output=out", and may stand between logs. Words
  // after "--" are handed on unchanged: "EVEN" keeps its capitals and "0040" its zeros.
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
    const BatchOptions options = batchOptionTable().read(c.line);
    EXPECT_EQ(options.outputFolder, "out");
    EXPECT_EQ(options.inputs, c.inputs);
    EXPECT_EQ(options.programWords, c.words);
  }
}

TEST(batchOptionTable, TakesTheEnginesOptionsAsTheyStand) {
  // Values are kept as written, blanks and commas included. A repeated option adds to its list in
  // the order of the line, whichever spelling is used: "-S" and "--sshlogin=" both fill sshLogins.
  const BatchOptions options =
      batchOptionTable().read({"-o", "out", "-j", "50%", "-S", "2/ssh -p 2222 node1,:", "--sshlogin=node2",
                        "--slf", "hosts", "--ssh", "ssh -i key", "-e", "txt", "--extension=.log",
                        "--figures", "--force", "--band", "2.5", "--group=ant/([^/]+)/", "logs"});
  EXPECT_EQ(options.jobs, "50%");
  EXPECT_EQ(options.sshLogins, (std::vector<std::string>{"2/ssh -p 2222 node1,:", "node2"}));
  EXPECT_EQ(options.sshLoginFile, "hosts");
  EXPECT_EQ(options.sshCommand, "ssh -i key");
  // An extension given without a dot gets one: "txt" becomes ".txt". The list given replaces the
  // default ".dat" and does not add to it.
  EXPECT_EQ(options.extensions, (std::vector<std::string>{".txt", ".log"}));
  EXPECT_TRUE(options.figures);
  EXPECT_TRUE(options.force);
  EXPECT_EQ(options.band, 2.5);
  EXPECT_EQ(options.groupPattern, "ant/([^/]+)/");
}

TEST(batchOptionTable, GivesTheDefaultsOfItsTable) {
  // Just the output folder and one input are given, so the values below come from the table.
  const BatchOptions options = batchOptionTable().read({"-o", "out", "logs"});
  EXPECT_EQ(options.extensions, (std::vector<std::string>{".dat"}));
  EXPECT_EQ(options.jobs, "");
  EXPECT_EQ(options.band, 3.0);
  EXPECT_FALSE(options.figures);
  EXPECT_FALSE(options.force);
  EXPECT_EQ(options.groupPattern, "");
  EXPECT_FALSE(options.slurm);
  // Not given is an empty optional, not 0, so the two can be told apart.
  EXPECT_EQ(options.slurmTasks, std::nullopt);
  EXPECT_TRUE(options.slurmOptions.empty());
}

TEST(batchOptionTable, HandsSlurmItsOptionsEachAsOneWord) {
  // The word after "--slurm-option" is its value although it starts with dashes. In the joined
  // form the first "=" splits, so "--slurm-option=--time=1:00:00" gives "--time=1:00:00".
  const BatchOptions options =
      batchOptionTable().read({"-o", "out", "--slurm", "--slurm-tasks", "3", "--slurm-option",
                               "--partition=long", "--slurm-option=--time=1:00:00", "logs"});
  EXPECT_TRUE(options.slurm);
  EXPECT_EQ(options.slurmTasks, 3u);
  EXPECT_EQ(options.slurmOptions,
            (std::vector<std::string>{"--partition=long", "--time=1:00:00"}));
}

}  // namespace
}  // namespace probe
