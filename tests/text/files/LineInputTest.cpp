#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/FailingInput.h"
#include "text/files/LineInput.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

using testing::failingAfter;

// The refusal ends the lines before the unfinished one, and is reported
// when asked for as the read would have reported it.
TEST(LineInputFailure, RefusedReadEndsTheLinesAndIsReportedOnRequest) {
  LineInput input(failingAfter("first\nsecond\nunfinish"), 11, "position.dat", true);
  std::string_view line;
  ASSERT_EQ(input.nextLine(line), LineInput::Next::line);
  EXPECT_EQ(line, "first");
  ASSERT_EQ(input.nextLine(line), LineInput::Next::line);
  EXPECT_EQ(line, "second");
  EXPECT_EQ(input.nextLine(line), LineInput::Next::refused);
  EXPECT_EQ(input.nextLine(line), LineInput::Next::refused);
  EXPECT_EXIT(input.reportFailure(), ::testing::ExitedWithCode(2),
              "\\(Unit 11 \"position.dat\"\\)\nNo call traceback is available.\n"
              "Run-time error: Connection reset by peer\n$");
}

// A free-form read of a file has no branch for a refusal: it ends the run.
TEST(LineInputFailure, RefusedReadEndsTheRunOfAFileRead) {
  EXPECT_EXIT(
      {
        LineInput input(failingAfter("first\n"), 11, "position.dat", true);
        while (FreeFormReader::skipRecord(input).isOk()) {
        }
      },
      ::testing::ExitedWithCode(2),
      "\\(Unit 11 \"position.dat\"\\)\nNo call traceback is available.\n"
      "Run-time error: Connection reset by peer\n$");
}

}  // namespace
}  // namespace probe
