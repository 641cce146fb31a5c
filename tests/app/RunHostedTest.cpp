// The program's run hosted in this process, as a kit command runs it: each
// whole-run case that takes its settings from the command line gives, run
// here, the same exit status, console, standard error and files as the
// program gives (the cases' expected outputs), twice in a row in the one
// process, so that nothing of one run is left for the next.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunProgram.h"
#include "support/FatalReport.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "text/files/WorkingFolder.h"

namespace probe {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;

fs::path casesDirectory() { return fs::path(testing::sourceDirectory()) / "tests/e2e/cases"; }

// The cases run from the command line alone: a hosted run has no console input.
std::vector<std::string> commandLineCases() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(casesDirectory())) {
    if (fs::exists(entry.path() / "args") && !fs::exists(entry.path() / "stdin")) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> argumentsOf(const fs::path& file) {
  std::vector<std::string> words;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) words.push_back(line);
  return words;
}

class RunHosted : public ::testing::TestWithParam<std::string> {};

TEST_P(RunHosted, GivesWhatTheProgramGives) {
  const fs::path caseDir = casesDirectory() / GetParam();
  const fs::path expected = caseDir / "expected";
  const std::vector<std::string> words = argumentsOf(caseDir / "args");
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  for (int round = 1; round <= 2; ++round) {
    TempDir work;
    TempDir streams;
    if (fs::exists(caseDir / "input")) {
      fs::copy(caseDir / "input", work.path(), fs::copy_options::recursive);
    }
    const int console =
        ::open(streams.file("console").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    const int errors = ::open(streams.file("errors").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    int status;
    {
      const WorkingFolder here(work.path());
      status = runHosted(arguments, console, errors);
    }
    ::close(console);
    ::close(errors);
    EXPECT_EQ(std::to_string(status) + "\n", readFile((expected / "status").string())) << round;
    EXPECT_EQ(readFile(streams.file("console")), readFile((expected / "stdout").string()));
    EXPECT_EQ(testing::withoutSourcePlace(readFile(streams.file("errors"))),
              readFile((expected / "stderr").string()));
    EXPECT_EQ(testing::filesIn(work.path().string()),
              testing::filesIn((expected / "files").string()));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunHosted, ::testing::ValuesIn(commandLineCases()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace probe
