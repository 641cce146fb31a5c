/*
 * Starts small shell commands through ChildProcess, or through runChild where no pipe is needed,
 * and checks what reaches them and what comes back. Redirected output goes to files in a temporary
 * folder, read once the child has been waited for. The status returned is the child's own exit
 * code, 127 when it could not be started, or 128 plus the signal that ended it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/TempDir.h"
#include "text/process/ChildProcess.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;

TEST(ChildProcess, PassesArgumentsAsTheyStandAndRedirectsIntoItsFolder) {
  TempDir dir;
  // Each part would make a file if a shell parsed it; passed as an argument of its own, it reaches
  // the script as $1 and is printed unchanged.
  const std::string hostile = "a b; touch pwned `touch pwned2` $(touch pwned3) \"'\n";
  ChildProcess::Streams streams;
  streams.output = "out";
  // Both streams name one file, relative to the child's folder; the second must not wipe out what
  // the first wrote.
  streams.error = "out";
  const int status = runChild(
      {.arguments = {"sh", "-c", "printf '%s|' \"$1\"; echo oops >&2; exit 3", "sh", hostile},
       .streams = streams,
       .folder = dir.path().string()});
  EXPECT_EQ(status, 3);
  EXPECT_EQ(readFile(dir.file("out")), hostile + "|oops\n");
  // Looked for in the child's working folder, where a touch would have put them.
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned2")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("pwned3")));
}

TEST(ChildProcess, WritesThroughAPipeToItsInput) {
  TempDir dir;
  ChildProcess::Streams streams;
  streams.inputFromPipe = true;
  streams.output = dir.file("copy");
  ChildProcess cat({.arguments = {"cat"}, .streams = streams});
  ASSERT_TRUE(cat.started()) << cat.failure();
  const std::string text = "line one\nline two\n";
  ASSERT_EQ(::write(cat.input(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // cat ends at the end of its input, and the test never closes the pipe, so wait() has to close
  // the writing end or it would hang.
  EXPECT_EQ(cat.wait(), 0);
  EXPECT_EQ(readFile(dir.file("copy")), text);
}

// A pipe's end handed over as descriptor 3, whatever numbers the ends have
// here: also when standard input is closed, so that the pipe takes 0 and 3.
TEST(ChildProcess, HandsAnOpenFileOverAsDescriptorThree) {
  TempDir dir;
  for (const bool inputClosed : {false, true}) {
    const int input = ::dup(STDIN_FILENO);
    // New descriptors take the lowest free numbers, so with 0 closed one end of the pipe becomes
    // 0.
    if (inputClosed) ::close(STDIN_FILENO);
    int ends[2];
    // O_CLOEXEC keeps the child from inheriting the writing end, which would stop its cat from
    // ever seeing the end of input. The copy given as 3 must stay open across the exec.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ChildProcess::Streams streams;
    streams.output = dir.file("copy");
    streams.descriptor3 = ends[0];
    ChildProcess cat({.arguments = {"sh", "-c", "cat <&3"}, .streams = streams});
    ::close(ends[0]);
    const std::string text = "through descriptor 3\n";
    EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    EXPECT_EQ(cat.wait(), 0) << cat.failure();
    EXPECT_EQ(readFile(dir.file("copy")), text) << inputClosed;
    ::dup2(input, STDIN_FILENO);
    ::close(input);
  }
}

TEST(ChildProcess, SaysWhyItCouldNotStart) {
  TempDir dir;
  struct Case {
    std::vector<std::string> arguments;
    ChildProcess::Streams streams;
    std::string directory;
    std::string failure;
  };
  const std::string missing = dir.file("missing");
  ChildProcess::Streams fromMissing;
  fromMissing.input = missing;
  ChildProcess::Streams intoMissing;
  // An output file may be made anew, but its folder is missing, so opening it fails.
  intoMissing.output = missing + "/out";
  const Case cases[] = {
      {{"no-such-program-here"}, {}, {}, "no-such-program-here: No such file or directory"},
      {{"true"}, {}, missing, missing + ": No such file or directory"},
      {{"true"}, fromMissing, {}, missing + ": No such file or directory"},
      {{"true"}, intoMissing, {}, missing + "/out: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string failure;
    EXPECT_EQ(
        runChild({.arguments = c.arguments, .streams = c.streams, .folder = c.directory}, &failure),
        127);
    // The status is 127 in each case; the message tells them apart by naming the program, folder
    // or file at fault.
    EXPECT_EQ(failure, c.failure);
  }
}

TEST(ChildProcess, ReportsTheSignalThatEndedIt) {
  // $$ is the shell's own number, so it ends itself with SIGTERM, 15, and the status is 143.
  EXPECT_EQ(runChild({.arguments = {"sh", "-c", "kill -TERM $$"}}), 128 + 15);
}

}  // namespace
}  // namespace probe
