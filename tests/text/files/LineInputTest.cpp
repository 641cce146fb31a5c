#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "text/files/LineInput.h"

namespace probe {
namespace {

// An input that hands out `content` and then refuses the next read: the
// peer of a socket closes with data of ours left unread, so the read after
// the content fails with "Connection reset by peer".
int failingAfter(std::string_view content) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return -1;
  if (write(ends[0], "x", 1) != 1 ||
      write(ends[1], content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    return -1;
  }
  close(ends[1]);
  return ends[0];
}

TEST(LineInputFailure, RefusedReadEndsTheRun) {
  EXPECT_EXIT(
      {
        LineInput input(failingAfter("first\n"), 11, "position.dat", true);
        std::string_view line;
        while (input.nextLine(line)) {
        }
      },
      ::testing::ExitedWithCode(2),
      "\\(Unit 11 \"position.dat\"\\)\nNo call traceback is available.\n"
      "Run-time error: Connection reset by peer\n$");
}

// Kept, the failure ends the lines before the unfinished one and is reported
// later as the read would have reported it.
TEST(LineInputFailure, KeptFailureEndsTheLinesAndIsReportedLater) {
  LineInput input(failingAfter("first\nsecond\nunfinish"), 11, "position.dat", true);
  input.keepFailures();
  std::string_view line;
  ASSERT_TRUE(input.nextLine(line));
  EXPECT_EQ(line, "first");
  ASSERT_TRUE(input.nextLine(line));
  EXPECT_EQ(line, "second");
  EXPECT_FALSE(input.hasFailed());
  EXPECT_FALSE(input.nextLine(line));
  EXPECT_TRUE(input.hasFailed());
  EXPECT_FALSE(input.nextLine(line));
  EXPECT_EXIT(input.reportFailure(), ::testing::ExitedWithCode(2),
              "\\(Unit 11 \"position.dat\"\\)\nNo call traceback is available.\n"
              "Run-time error: Connection reset by peer\n$");
}

}  // namespace
}  // namespace probe
