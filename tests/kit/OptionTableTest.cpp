// The kit commands' option tables: every spelling of an option read to the
// same value, the limits of a number in its refusal and in --help alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/command/OptionTable.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

const OptionTable& table() {
  static const OptionTable table{
      .command = "probeTool",
      .usage = "Usage: probeTool [OPTION]... NAME...\n",
      .options = {{.shortName = "-o", .longName = "--output", .valueName = "FOLDER",
                   .help = "where it goes"},
                  {.shortName = "-j", .longName = "--jobs", .valueName = "N",
                   .number = OptionNumber::relative(0, 500), .help = "jobs: {limits}"},
                  {.longName = "--count", .alias = "--cnt", .valueName = "N",
                   .number = OptionNumber::whole(1, 16), .help = "how many, {limits}"},
                  {.longName = "--band", .valueName = "ARCSEC",
                   .number = OptionNumber::above(0, 1000), .help = "within {limits}"},
                  {.shortName = "-f", .longName = "--force", .help = "redo it all"}},
      .notes = "Exit status 0.\n",
      .takesOperands = true};
  return table;
}

TEST(OptionTable, ReadsEverySpellingToTheSameValue) {
  const std::vector<std::vector<std::string>> spellings = {
      {"-o", "out", "--count", "3", "--band", "2.5"},
      {"-oout", "--count=3", "--band=2.5"},
      {"--output", "out", "--cnt", "3", "--band", "2.5"},
      {"--output=out", "--cnt=3", "--band=2.5"},
      {"-o", "elsewhere", "--count", "9", "--output=out", "--count=3", "--band", "2.5"},
  };
  for (const std::vector<std::string>& line : spellings) {
    const GivenOptions given = table().read(line);
    EXPECT_EQ(given.text("--output"), "out") << testing::PrintToString(line);
    EXPECT_EQ(given.number("--count"), 3.0) << testing::PrintToString(line);
    EXPECT_EQ(given.number("--band"), 2.5) << testing::PrintToString(line);
    EXPECT_FALSE(given.has("--force"));
    EXPECT_FALSE(given.has("--jobs"));
    EXPECT_EQ(given.number("--jobs"), std::nullopt);
  }
}

TEST(OptionTable, KeepsOperandsRepeatsAndWordsAfterTheDashes) {
  const GivenOptions given = table().read(
      {"a", "-f", "-", "-j", "+5", "b", "--jobs=50%", "-j-5%", "--", "-o", "--help", "c"});
  EXPECT_EQ(given.operands, (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(given.afterDashes, (std::vector<std::string>{"-o", "--help", "c"}));
  EXPECT_EQ(given.texts("--jobs"), (std::vector<std::string>{"+5", "50%", "-5%"}));
  EXPECT_TRUE(given.has("--force"));
  EXPECT_FALSE(given.has("--help"));
  EXPECT_TRUE(table().read({"-h"}).has("--help"));
  EXPECT_TRUE(table().read({"--version"}).has("--version"));
  const std::string version = table().version();
  EXPECT_TRUE(version.starts_with("probeTool 1.") && version.ends_with("\n")) << version;
}

TEST(OptionTable, AsksOnlyForOptionsOfItsTable) {
  EXPECT_THROW(table().read({}).has("--forced"), std::logic_error);
}

TEST(OptionTable, RefusesInOneLineNamingTheOptionAsTyped) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--count", "0"}, "--count needs a whole number from 1 to 16, not \"0\""},
      {{"--cnt=17"}, "--cnt needs a whole number from 1 to 16, not \"17\""},
      {{"--count", "+3"}, "--count needs a whole number from 1 to 16, not \"+3\""},
      {{"--count", "99999999999999999999"}, "from 1 to 16"},
      {{"-j", "501"}, "-j needs a whole number N from 0 to 500, +N, -N or N%, not \"501\""},
      {{"--jobs", "5%%"}, "--jobs needs a whole number N from 0 to 500"},
      {{"-j-"}, "-j needs a whole number N"},
      {{"--band", "0"}, "--band needs a number above 0 and at most 1000, not \"0\""},
      {{"--band", "1e3"}, "--band needs a number above 0"},
      {{"--band", "1000.5"}, "--band needs a number above 0"},
      {{"--band", "-1"}, "--band needs a number above 0"},
      {{"--band", "nan"}, "--band needs a number above 0"},
      {{"--band", "2.5."}, "--band needs a number above 0"},
      {{"--band", "."}, "--band needs a number above 0"},
      {{"--band", "a\nb"}, "not \"a\u240ab\""},
      {{"-o"}, "-o needs a value (FOLDER)"},
      {{"--output="}, "--output needs a value (FOLDER)"},
      {{"--force=yes"}, "--force takes no value"},
      {{"-fx"}, "unknown option \"-fx\""},
      {{"--forced"}, "unknown option \"--forced\" (a name that starts with \"-\" can be given "
                     "as ./--forced); probeTool --help shows the options"},
      {{"--out"}, "unknown option \"--out\""},
  };
  for (const auto& [line, message] : cases) {
    try {
      table().read(line);
      ADD_FAILURE() << "accepted: " << testing::PrintToString(line);
    } catch (const CommandError& e) {
      EXPECT_TRUE(e.isUsage());
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
          << e.what() << "\nnot: " << message;
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
}

TEST(OptionTable, RefusesOperandsWhenItTakesNone) {
  OptionTable none = table();
  none.takesOperands = false;
  try {
    none.read({"-f", "name"});
    ADD_FAILURE() << "accepted an operand";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown argument \"name\"; probeTool --help shows the options");
  }
  EXPECT_THROW(none.read({"-f", "--", "-f"}), CommandError);
  EXPECT_NO_THROW(none.read({"-f", "--"}));
}

TEST(OptionTable, WritesHelpWithTheLimitsItChecks) {
  EXPECT_EQ(table().help(),
            "Usage: probeTool [OPTION]... NAME...\n"
            "\n"
            "  -o, --output FOLDER     where it goes\n"
            "  -j, --jobs N            jobs: N from 0 to 500\n"
            "      --count, --cnt N    how many, from 1 to 16\n"
            "      --band ARCSEC       within above 0 and at most 1000\n"
            "  -f, --force             redo it all\n"
            "  -h, --help              show this text\n"
            "      --version           show the command's name and version\n"
            "\n"
            "Exit status 0.\n");
}

TEST(OptionTable, WrapsLongHelpBesideTheNamesOrBelowLongNames) {
  const OptionTable table{
      .command = "probeTool",
      .usage = "Usage: probeTool\n",
      .options = {{.longName = "--sshloginfile", .alias = "--slf", .valueName = "FILE",
                   .help = "hosts from a file, one a line, as GNU parallel's own option of the "
                           "same name reads them"}}};
  EXPECT_EQ(table.help(),
            "Usage: probeTool\n"
            "\n"
            "      --sshloginfile, --slf FILE\n"
            "                          hosts from a file, one a line, as GNU parallel's own\n"
            "                          option of the same name reads them\n"
            "  -h, --help              show this text\n"
            "      --version           show the command's name and version\n");
}

}  // namespace
}  // namespace probe
