// Whole runs of the program in a scratch directory, compared byte for byte
// with the expected console, standard error, exit status and every file the
// directory holds afterwards. Each case is a folder under tests/e2e/cases:
//   args      one argument per line (absent: no arguments, the dialogue runs)
//   stdin     what the console input holds (absent: nothing)
//   input/    files copied into the working directory first
//   expected/ status, stdout, stderr, and files/ with every file afterwards
// PROBE_UPDATE_EXPECTED=1 rewrites expected/ from the actual run, for review.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FatalReport.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

namespace fs = std::filesystem;

fs::path casesDirectory() { return fs::path(sourceDirectory()) / "tests/e2e/cases"; }

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(casesDirectory())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> argumentsOf(const fs::path& file) {
  std::vector<std::string> words;
  if (!fs::exists(file)) return words;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) words.push_back(line);
  return words;
}

std::string readIfPresent(const fs::path& file) {
  return fs::exists(file) ? readFile(file.string()) : std::string();
}

class GoldenRun : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, MatchesExpectedOutputs) {
  const fs::path caseDir = casesDirectory() / GetParam();
  TempDir work;
  if (fs::exists(caseDir / "input")) {
    fs::copy(caseDir / "input", work.path(), fs::copy_options::recursive);
  }
  ProgramRun run;
  run.workingDirectory = work.path().string();
  run.arguments = argumentsOf(caseDir / "args");
  run.input = readIfPresent(caseDir / "stdin");
  const ProgramResult result = runProgram(run);
  const std::string err = withoutSourcePlace(result.err);
  const auto files = filesIn(work.path().string());

  const fs::path expected = caseDir / "expected";
  if (std::getenv("PROBE_UPDATE_EXPECTED") != nullptr) {
    fs::remove_all(expected);
    fs::create_directories(expected / "files");
    writeFile((expected / "status").string(), std::to_string(result.status) + "\n");
    writeFile((expected / "stdout").string(), result.out);
    writeFile((expected / "stderr").string(), err);
    for (const auto& [name, content] : files) {
      fs::create_directories((expected / "files" / name).parent_path());
      writeFile((expected / "files" / name).string(), content);
    }
    GTEST_SKIP() << "expected outputs rewritten";
  }

  EXPECT_EQ(std::to_string(result.status) + "\n", readFile((expected / "status").string()));
  EXPECT_EQ(result.out, readFile((expected / "stdout").string()));
  EXPECT_EQ(err, readFile((expected / "stderr").string()));
  const auto expectedFiles = filesIn((expected / "files").string());
  for (const auto& [name, content] : expectedFiles) {
    const auto actual = files.find(name);
    if (actual == files.end()) {
      ADD_FAILURE() << "missing file " << name;
    } else {
      EXPECT_EQ(actual->second, content) << "in file " << name;
    }
  }
  for (const auto& [name, content] : files) {
    EXPECT_TRUE(expectedFiles.count(name)) << "unexpected file " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRun, ::testing::ValuesIn(caseNames()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace probe::testing
