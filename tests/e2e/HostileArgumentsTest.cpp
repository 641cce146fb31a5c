// Arguments no user would type: input names full of shell and gnuplot
// syntax, paths longer than the system takes, and switch limits beyond 32
// bits. Names are used whole, never cut.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/Logs.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace probe::testing {
namespace {

class OddName : public ::testing::TestWithParam<std::string> {};

TEST_P(OddName, IsTheInputAndNamesTheReport) {
  const std::string& name = GetParam();
  TempDir dir;
  writeFile(dir.file(name), threeSwitchLog());

  const ProgramResult result = runProgram({dir.path().string(), {name}, "", {}});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with(" file=" + name + " plot= F  antenna=Main\n")) << result.out;
  const std::string report = name.substr(0, name.rfind('.') + 1) + "pchk";
  EXPECT_TRUE(readFile(dir.file(report)).starts_with(" Input file:  " + name + "\n"));
  EXPECT_EQ(readFile(dir.file("AnalysisFailures.All")), " 1 1 2    " + name + "\n");
}

INSTANTIATE_TEST_SUITE_P(Names, OddName,
                         ::testing::Values("pos with blanks.dat", "pos \"quoted\" 'too'.dat",
                                           "pos `touch marker`.dat", "pos $HOME $(id) ${x}.dat",
                                           "pos\nwith\nline feeds.dat",
                                           "pos \\ back\\slash;|&<>*?.dat"),
                         [](const auto& info) { return "name" + std::to_string(info.index); });

// Makes `depth` nested folders of 200-character names under `top`, a log in
// the deepest, and returns its path relative to `top`. The path may exceed
// what one system call takes, so each step starts from its parent folder.
std::string deepLog(const std::string& top, int depth) {
  std::string path;
  int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < depth; ++i) {
    const std::string part = std::to_string(i) + std::string(197, 'd');
    ::mkdirat(fd, part.c_str(), 0755);
    const int inner = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = inner;
    path += part + "/";
  }
  const int log = ::openat(fd, "pos.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string content = threeSwitchLog();
  EXPECT_EQ(::write(log, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  ::close(log);
  ::close(fd);
  return path + "pos.dat";
}

// Removes what deepLog made, from the deepest folder up.
void removeDeep(int parent, const std::string& name) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) {
    ::unlinkat(parent, name.c_str(), 0);
    return;
  }
  for (int i = 0;; ++i) {
    const std::string part = std::to_string(i) + std::string(197, 'd');
    if (::faccessat(fd, part.c_str(), F_OK, 0) == 0)
      removeDeep(fd, part);
    else
      break;
  }
  for (const char* file : {"pos.dat", "pos.pchk"}) ::unlinkat(fd, file, 0);
  ::close(fd);
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// A deep log in a fresh directory, removed again with its folders.
struct DeepLog {
  explicit DeepLog(int depth) : path(deepLog(dir.path().string(), depth)) {}
  ~DeepLog() {
    const int top = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    removeDeep(top, path.substr(0, path.find('/')));
    ::close(top);
  }
  TempDir dir;
  std::string path;
};

TEST(LongPath, OfAlmostFourThousandCharactersIsUsedWhole) {
  const DeepLog log(19);
  ASSERT_GT(log.path.size(), 3700u);
  ASSERT_LT(log.path.size(), 4095u);

  const ProgramResult result = runProgram({log.dir.path().string(), {log.path}, "", {}});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(readFile(log.dir.file("AnalysisFailures.All")), " 1 1 2    " + log.path + "\n");
  const int top = ::open(log.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_EQ(::faccessat(top, (log.path.substr(0, log.path.size() - 3) + "pchk").c_str(), F_OK, 0),
            0);
  ::close(top);
}

TEST(LongPath, OfFiveThousandCharactersNamesNoFile) {
  const DeepLog log(26);
  ASSERT_GT(log.path.size(), 5000u);

  const ProgramResult result = runProgram({log.dir.path().string(), {log.path}, "", {}});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "STOP No input file.\n");
  EXPECT_EQ(result.out, "");
}

struct LimitCase {
  const char* argument;
  const char* echo;  // the second echo line
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.argument; }

class SwitchLimit : public ::testing::TestWithParam<LimitCase> {};

// A number beyond 32 bits is no number: the argument is an antenna word.
TEST_P(SwitchLimit, BeyondThirtyTwoBitsIsAWord) {
  TempDir dir;
  writeFile(dir.file("pos.dat"), threeSwitchLog());

  const ProgramResult result =
      runProgram({dir.path().string(), {"obx", "pos.dat", GetParam().argument}, "", {}});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(result.out.starts_with(std::string(" file=pos.dat plot= F  antenna=Main\n") +
                                     GetParam().echo))
      << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, SwitchLimit,
    ::testing::Values(
        LimitCase{"2147483648", " #switches= 10000  odd_switches= T  even_switches= T\n"},
        LimitCase{"4294967297", " #switches= 10000  odd_switches= T  even_switches= T\n"},
        LimitCase{"99999999999999999999999",
                  " #switches= 10000  odd_switches= T  even_switches= T\n"},
        LimitCase{"+2147483648", " #switches= 10000  odd_switches= T  even_switches= T\n"}),
    [](const auto& info) { return "limit" + std::to_string(info.index); });

}  // namespace
}  // namespace probe::testing
