// The kit commands' option tables: every spelling of an option read to the
// same setting, a default wherever an option is not given, the limits of a
// number in its refusal and in --help alike, and the manual page's entries
// from the same table.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "kit/command/OptionTable.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// Holds what one command line sets. The options write here through the member pointers in the
// table, so a member's type has to suit the kind of value its option reads.
struct ToolSettings {
  std::string output;
  // Stays text because the option also accepts relative forms such as "+5" and "50%", which aren't
  // plain numbers.
  std::string jobs;
  // Optional, so that an option not given can be told from any number that was given.
  std::optional<int> count;
  // The braces give 0 on construction; the default of 3 that a reader sees comes from the table.
  double band{};
  std::chrono::milliseconds wait{};
  std::optional<std::chrono::milliseconds> idle;
  std::vector<std::string> endings;
  bool force{};
  // This list and the next belong to no option: the table's complete function fills them from the
  // operands.
  std::vector<std::string> names;
  std::vector<std::string> words;
};

// Throws an error of the usage kind with wording of its own, which lets the refusal test see that
// an error thrown while a value is converted reaches the caller of read().
[[noreturn]] void refuseSlash(const std::string&) {
  throw CommandError("no slash", CommandError::Kind::usage);
}

// Converts a value of --ending before it is stored: "txt" becomes ".txt", ".log" stays as it is,
// and a slash anywhere is refused.
std::string ending(const std::string& value) {
  if (value.find('/') != std::string::npos) refuseSlash(value);
  return value.front() == '.' ? value : "." + value;
}

// Builds the table on the first call and hands out the same constant object afterwards. A test
// that needs a variation has to copy it, as the one for refused operands does.
const OptionTable<ToolSettings>& table() {
  // One entry ties an option's spellings to its member, limits, default and help. The limits given
  // to the value reader also replace "{limits}" in the help text, and byDefault only adds words to
  // the help: --jobs has such words, yet its setting stays empty when it isn't given.
  static const OptionTable<ToolSettings> table{
      .command = "probeTool",
      .usage = "Usage: probeTool [OPTION]... NAME...\n",
      .options = {{.shortName = "-o",
                   .longName = "--output",
                   .value = text("FOLDER", &ToolSettings::output, "here"),
                   .help = "where it goes"},
                  {.shortName = "-j",
                   .longName = "--jobs",
                   .value = relative("N", &ToolSettings::jobs, 0, 500),
                   .byDefault = "one per core",
                   .help = "jobs: {limits}"},
                  {.longName = "--count",
                   .alias = "--cnt",
                   .value = whole("N", &ToolSettings::count, 1, 16),
                   .help = "how many, {limits}"},
                  {.longName = "--band",
                   .value = decimal("ARCSEC", &ToolSettings::band, 0, 1000, 3),
                   .byDefault = "the peak limit",
                   .help = "within {limits}"},
                  {.longName = "--wait",
                   .value = seconds("SECONDS", &ToolSettings::wait, 0, 60, 0.5),
                   .help = "wait {limits}"},
                  {.longName = "--idle",
                   .value = seconds("SECONDS", &ToolSettings::idle, 0, 60),
                   .help = "idle"},
                  {.shortName = "-e",
                   .longName = "--ending",
                   .value = texts("EXT", &ToolSettings::endings, {".dat"}, ending),
                   .help = "named *EXT",
                   .manual = "With or without its dot.\n"},
                  {.shortName = "-f",
                   .longName = "--force",
                   .value = flag(&ToolSettings::force),
                   .help = "redo it all"}},
      .notes = "Exit status 0.\n",
      .complete = [](ToolSettings& settings, const GivenOptions& given) {
        // Operands before "--" and words after it arrive in separate lists, so a command can treat
        // the two differently. Setting this function at all is what makes the table accept
        // operands.
        settings.names = given.operands;
        settings.words = given.afterDashes;
      }};
  return table;
}

TEST(OptionTable, ReadsEverySpellingToTheSameSettings) {
  // The rows cover a value in the next word, a value attached to the short name or after "=", and
  // the alias --cnt. The last row repeats options under different spellings: the later value wins,
  // so "elsewhere" gives way to "out" and .5 seconds to 2.
  const std::vector<std::vector<std::string>> spellings = {
      {"-o", "out", "--count", "3", "--band", "2.5", "--wait", "2"},
      {"-oout", "--count=3", "--band=2.5", "--wait=2"},
      {"--output", "out", "--cnt", "3", "--band", "2.5", "--wait", "2.0"},
      {"--output=out", "--cnt=3", "--band=2.5", "--wait=2"},
      {"-o", "elsewhere", "--count", "9", "--output=out", "--count=3", "--band", "2.5", "--wait",
       ".5", "--wait", "2"},
  };
  for (const std::vector<std::string>& line : spellings) {
    const ToolSettings settings = table().read(line);
    EXPECT_EQ(settings.output, "out") << testing::PrintToString(line);
    EXPECT_EQ(settings.count, 3) << testing::PrintToString(line);
    EXPECT_EQ(settings.band, 2.5) << testing::PrintToString(line);
    // Seconds may be typed with decimals but are stored as whole milliseconds, so "2" and "2.0"
    // both give 2000.
    EXPECT_EQ(settings.wait, std::chrono::milliseconds(2000)) << testing::PrintToString(line);
    EXPECT_FALSE(settings.force);
    EXPECT_EQ(settings.jobs, "");
  }
}

TEST(OptionTable, GivesEveryOptionNotGivenItsDefault) {
  const ToolSettings settings = table().read({});
  EXPECT_EQ(settings.output, "here");
  EXPECT_EQ(settings.jobs, "");
  EXPECT_EQ(settings.count, std::nullopt);
  // The table's default replaces the 0 that the member starts with.
  EXPECT_EQ(settings.band, 3.0);
  EXPECT_EQ(settings.wait, std::chrono::milliseconds(500));
  // With no default in its entry, an optional wait stays empty, whereas --wait above starts from
  // the 0.5 seconds in the table.
  EXPECT_EQ(settings.idle, std::nullopt);
  EXPECT_EQ(settings.endings, (std::vector<std::string>{".dat"}));
  EXPECT_FALSE(settings.force);
  // The shortest wait is a millisecond, never none.
  EXPECT_EQ(table().read({"--idle", "0.0001"}).idle, std::chrono::milliseconds(1));
}

TEST(OptionTable, KeepsOperandsRepeatsAndWordsAfterTheDashes) {
  // A lone "-" counts as an operand, and options may stand between operands. After "--" nothing is
  // read as an option, so "-o" and "--help" there are plain words.
  const ToolSettings settings = table().read({"a", "-f", "-", "-j", "+5", "b", "-e", "txt",
                                              "--ending=.log", "--jobs=50%", "-j-5%", "--", "-o",
                                              "--help", "c"});
  EXPECT_EQ(settings.names, (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_EQ(settings.words, (std::vector<std::string>{"-o", "--help", "c"}));
  // The last of four values wins, and what follows -j in the same word is its value even when it
  // starts with a minus.
  EXPECT_EQ(settings.jobs, "-5%");
  // Repeats of this option add up in the order given, and the first one given displaces the
  // default ".dat" instead of joining it.
  EXPECT_EQ(settings.endings, (std::vector<std::string>{".txt", ".log"}));
  EXPECT_TRUE(settings.force);
  // The description reads command lines too, and it knows -h and --version although the table
  // lists neither.
  const CommandDescription description = table().description();
  EXPECT_FALSE(description.read({"-f"}).help);
  EXPECT_TRUE(description.read({"-h"}).help);
  EXPECT_TRUE(description.read({"--version"}).version);
  const std::string version = description.version();
  // Only the start and the end are compared, so the digits after "1." can change without breaking
  // the test.
  EXPECT_TRUE(version.starts_with("probeTool 1.") && version.ends_with("\n")) << version;
}

TEST(OptionTable, RefusesInOneLineNamingTheOptionAsTyped) {
  // Each command line is paired with a piece of the message it must cause. The pieces name the
  // option as typed, so the alias appears as --cnt, not --count. The number of twenty digits is
  // too large for a 64-bit integer and must still be refused by the limits, not wrap into range;
  // 1000.5 and 60.001 lie just past an upper limit that is itself allowed.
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
      {{"--wait", "60.001"}, "--wait needs a number above 0 and at most 60"},
      {{"-o"}, "-o needs a value (FOLDER)"},
      {{"--output="}, "--output needs a value (FOLDER)"},
      {{"--force=yes"}, "--force takes no value"},
      {{"-fx"}, "unknown option \"-fx\""},
      {{"--forced"}, "unknown option \"--forced\" (a name that starts with \"-\" can be given "
                     "as ./--forced); probeTool --help shows the options"},
      {{"--out"}, "unknown option \"--out\""},
      {{"-e", "a/b"}, "no slash"},
  };
  for (const auto& [line, message] : cases) {
    try {
      table().read(line);
      // Reached only if read() accepted the line. This records a failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << testing::PrintToString(line);
    } catch (const CommandError& e) {
      EXPECT_TRUE(e.isUsage());
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
          << e.what() << "\nnot: " << message;
      // A line feed inside a value must not split the message; "a\nb" is quoted with the visible
      // symbol U+240A in its place.
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
  }
}

TEST(OptionTable, RefusesOperandsWhenItTakesNone) {
  // A copy, since clearing the function in the shared table would change what the other tests
  // read.
  OptionTable<ToolSettings> none = table();
  none.complete = nullptr;
  try {
    none.read({"-f", "name"});
    ADD_FAILURE() << "accepted an operand";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown argument \"name\"; probeTool --help shows the options");
  }
  // A word after "--" is an operand as well and is refused, even one spelled like an option; a
  // bare "--" with nothing after it is allowed.
  EXPECT_THROW(none.read({"-f", "--", "-f"}), CommandError);
  EXPECT_NO_THROW(none.read({"-f", "--"}));
}

TEST(OptionTable, WritesHelpWithTheLimitsAndDefaultsItReads) {
  // Help texts start at column 26, and an option without a short name is indented so that the long
  // names line up. A default from the table and the words of byDefault are joined, as in "3, the
  // peak limit". The entry for --idle shows neither limits nor default, having no "{limits}" in
  // its help and no default value.
  EXPECT_EQ(table().description().help(),
            "Usage: probeTool [OPTION]... NAME...\n"
            "\n"
            "  -o, --output FOLDER     where it goes (default: here)\n"
            "  -j, --jobs N            jobs: N from 0 to 500 (default: one per core)\n"
            "      --count, --cnt N    how many, from 1 to 16\n"
            "      --band ARCSEC       within above 0 and at most 1000 (default: 3, the peak\n"
            "                          limit)\n"
            "      --wait SECONDS      wait above 0 and at most 60 (default: 0.5)\n"
            "      --idle SECONDS      idle\n"
            "  -e, --ending EXT        named *EXT (repeatable; default: .dat)\n"
            "  -f, --force             redo it all\n"
            "  -h, --help              show this text\n"
            "      --version           show the command's name and version\n"
            "\n"
            "Exit status 0.\n");
}

TEST(OptionTable, WrapsLongHelpBesideTheNamesOrBelowLongNames) {
  const OptionTable<ToolSettings> table{
      .command = "probeTool",
      .usage = "Usage: probeTool\n",
      .options = {{.longName = "--sshloginfile",
                   .alias = "--slf",
                   .value = text("FILE", &ToolSettings::output),
                   .help = "hosts from a file, one a line, as GNU parallel's own option of the "
                           "same name reads them"}}};
  // The names and FILE end at column 32, past the start of the help column, so the text begins on
  // the next line. It breaks before a word that would pass 80 columns: the first text line ends at
  // 78, and "option" would take it to 85.
  EXPECT_EQ(table.description().help(),
            "Usage: probeTool\n"
            "\n"
            "      --sshloginfile, --slf FILE\n"
            "                          hosts from a file, one a line, as GNU parallel's own\n"
            "                          option of the same name reads them\n"
            "  -h, --help              show this text\n"
            "      --version           show the command's name and version\n");
}

TEST(OptionTable, WritesTheManualEntriesFromTheSameTable) {
  const std::string roff = table().description().manualOptions();
  // Names in bold, the value's name in italics in the tag and in the text, a
  // minus that starts a word as a minus sign, the limits and the default as
  // --help has them, then the entry's own text.
  for (const std::string_view entry : {
           ".TP\n\\fB\\-o\\fR, \\fB\\-\\-output\\fR \\fIfolder\\fR\nWhere it goes (default: "
           "here).\n.TP\n",
           ".TP\n\\fB\\-j\\fR, \\fB\\-\\-jobs\\fR \\fIn\\fR\nJobs: \\fIn\\fR from 0 to 500 "
           "(default: one per core).\n",
           "\\fB\\-\\-count\\fR, \\fB\\-\\-cnt\\fR \\fIn\\fR\nHow many, from 1 to 16.\n",
           "Named *\\fIext\\fR (repeatable; default: .dat).\nWith or without its dot.\n.TP\n",
           ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n",
           ".TP\n\\fB\\-\\-version\\fR\n",
       }) {
    // Looks for fragments, not the whole text. A fragment that begins or ends with ".TP" also pins
    // where an entry starts or that the next one follows directly.
    EXPECT_NE(roff.find(entry), std::string::npos) << entry << "\nnot in:\n" << roff;
  }
}

}  // namespace
}  // namespace probe
