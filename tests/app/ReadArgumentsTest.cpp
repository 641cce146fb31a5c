/*
 * Checks how command words are sorted into run settings, an antenna type and an input log. The
 * cases pass their words through classify(), which calls readArguments() with fresh options and a
 * fresh reader, so no setting carries over from one call to the next. The fixture makes its
 * scratch directory the current one, because relative names such as "position.dat" are looked up
 * there.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/AntennaTiming.h"
#include "app/ReadArguments.h"
#include "support/TempDir.h"
#include "text/files/OutputFile.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;

// Runs the classification in a scratch directory that holds the files
// "position.dat", "other.dat", "plot" and "40".
class ReadArguments : public ::testing::Test {
 protected:
  // The working directory belongs to the whole process, so the old one is noted before the change
  // for TearDown() to restore.
  void SetUp() override {
    for (const char* name : {"position.dat", "other.dat", "plot", "40"}) {
      writeFile(dir_.file(name), "header 1\nheader 2\n");
    }
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has left the scratch directory by the
  // time dir_ goes.
  void TearDown() override { std::filesystem::current_path(previous_); }

  // The words are stored in words_ because the string views handed on point into them. The reader
  // stays in reader_ so that a test can ask it after the call whether a log was opened. The next
  // call replaces both.
  RunOptions classify(std::vector<std::string> words) {
    words_ = std::move(words);
    const std::vector<std::string_view> arguments(words_.begin(), words_.end());
    OutputFile console(::open("/dev/null", O_WRONLY), 6, "", OutputFile::Access::writeOnly, {});
    RunOptions options;
    reader_ = std::make_unique<PositionLogReader>();
    readArguments(arguments, console, options, *reader_);
    return options;
  }

  TempDir dir_;
  std::filesystem::path previous_;
  std::vector<std::string> words_;
  std::unique_ptr<PositionLogReader> reader_;
};

TEST_F(ReadArguments, NumbersAndTheAllKeywordSetTheLimit) {
  // The later word wins: "all" sets 10000, and a 40 after it brings the limit back to 40.
  EXPECT_EQ(classify({"40"}).maxSwitches, 40);
  EXPECT_EQ(classify({"40", "all"}).maxSwitches, 10000);
  EXPECT_EQ(classify({"all", "40"}).maxSwitches, 40);
  EXPECT_EQ(classify({"+7"}).maxSwitches, 7);
  // A repeat count may stand before the number: "2*5" is the value 5 given twice, and the limit
  // takes the 5.
  EXPECT_EQ(classify({"2*5"}).maxSwitches, 5);
  EXPECT_EQ(classify({"ALLES"}).maxSwitches, 10000);
}

TEST_F(ReadArguments, KeywordsAndTypeWords) {
  struct Case {
    std::vector<std::string> words;
    bool plot;
    const char* type;
  };
  // A word that goes on after the keyword still counts ("plotting"), one that stops short does not
  // ("pl"). A later type word replaces an earlier one: "obx" and then "KQ07" ends at "Main".
  const Case cases[] = {
      {{"plot"}, true, "Main"},
      {{"PLOT"}, true, "Main"},
      {{"plotting"}, true, "Main"},
      {{"pl"}, false, "Main"},
      {{"obx"}, false, "OBX "},
      {{"OBX"}, false, "OBX "},
      {{"obx7"}, false, "OBX "},
      {{"pm03"}, false, "OBX "},
      {{"obx", "main"}, false, "Main"},
      {{"obx", "KQ07"}, false, "Main"},
      // "noplot" and "both" are keywords: they leave the antenna type alone.
      {{"obx", "noplot"}, false, "OBX "},
      {{"plot", "noplot"}, false, "Main"},
      {{"obx", "both"}, false, "OBX "},
      {{"2*"}, false, "Main"},  // a null repeat reads no number: a type word
  };
  for (const Case& c : cases) {
    const RunOptions options = classify(c.words);
    EXPECT_EQ(options.plot, c.plot) << c.words[0];
    EXPECT_EQ(options.antennaType, c.type) << c.words[0];
  }
  // The type is stored with a trailing blank, "OBX ", and timingFor() has to know it in that form.
  EXPECT_EQ(timingFor(classify({"obx"}).antennaType).settleTime, compactTiming.settleTime);
}

TEST_F(ReadArguments, SelectionFlags) {
  RunOptions options = classify({"odd", "even"});
  EXPECT_TRUE(options.oddOnly);
  EXPECT_TRUE(options.evenOnly);
  // "odd" and "even" do not clear each other; "both" clears the two flags that the words before it
  // set.
  options = classify({"odd", "even", "both"});
  EXPECT_FALSE(options.oddOnly);
  EXPECT_FALSE(options.evenOnly);
  EXPECT_TRUE(classify({"ODDS"}).oddOnly);
}

TEST_F(ReadArguments, FirstExistingFileIsTheLog) {
  EXPECT_EQ(classify({"position.dat", "other.dat"}).inputFile, "position.dat");
  EXPECT_TRUE(reader_->isOpen());
}

TEST_F(ReadArguments, KeywordOrNumberBeatsAFileOfTheSameName) {
  const RunOptions options = classify({"plot", "40"});
  EXPECT_TRUE(options.plot);
  EXPECT_EQ(options.maxSwitches, 40);
  // Files named "plot" and "40" do exist here, so the empty name shows that neither was taken as
  // the log.
  EXPECT_EQ(options.inputFile, "");
}

TEST_F(ReadArguments, AbsolutePathsAndDotPathsAreFiles) {
  const std::string absolute = dir_.file("other.dat");
  EXPECT_EQ(classify({absolute}).inputFile, absolute);
  EXPECT_EQ(classify({"./position.dat"}).inputFile, "./position.dat");
  EXPECT_EQ(classify({"/no/such/file"}).inputFile, "");
}

TEST_F(ReadArguments, EmptyAndBlankArgumentsChangeNothing) {
  const RunOptions options = classify({"obx", "", "  \t ", "40"});
  EXPECT_EQ(options.antennaType, "OBX ");
  EXPECT_EQ(options.maxSwitches, 40);
}

TEST_F(ReadArguments, LongArgumentsAreReadWhole) {
  const std::string longName = std::string(150, 'p') + ".dat";
  writeFile(dir_.file(longName), "h\nh\n");
  EXPECT_EQ(classify({longName}).inputFile, longName);
  // The number test reads beyond the 60th character.
  std::string padded(72, ' ');
  padded.replace(70, 2, "12");
  EXPECT_EQ(classify({padded}).maxSwitches, 12);
}

TEST_F(ReadArguments, LeadingMinusAsksForTheUsageText) {
  for (const char* word : {"-h", "-x", "-5"}) {
    // EXPECT_EXIT runs the call in a child process, since it ends the process, and "^$" demands an
    // empty standard error. "-5" shows that the minus is seen before the word is tried as a
    // number.
    EXPECT_EXIT(classify({"position.dat", word, "40"}), ::testing::ExitedWithCode(0), "^$") << word;
  }
}

}  // namespace
}  // namespace probe
