/*
 * Drives a FollowedFile over a log that is appended to, emptied, swapped or removed, and checks
 * what it hands out after each change. A table of steps feeds one loop; takeAll drains the
 * follower without waiting, so a step's result is what had become readable by then. Two further
 * tests cover a line handed out in pieces and a wait that is ended by another process writing.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/files/FollowedFile.h"
#include "text/process/ChildProcess.h"

namespace probe {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using testing::writeFile;

// Appends text to a file, as a logger does.
void append(const std::string& path, const std::string& text) {
  // Mode "ab" makes the file when it is missing, which the steps after "none" and "remove" rely
  // on; closing flushes the text before the follower looks.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// Everything the follower hands out now, with "<over>" where it starts over.
std::string takeAll(FollowedFile& file) {
  std::string all;
  for (;;) {
    std::string_view text;
    const FollowedFile::Next next = file.next(text, 0ms);
    // With a wait of 0 ms the first "nothing" ends the draining instead of blocking.
    if (next == FollowedFile::Next::nothing) return all;
    all += next == FollowedFile::Next::text ? std::string(text) : "<over>";
  }
}

// Each case: what is done to the log, step by step, and what the follower
// hands out after each step.
struct Step {
  const char* action;  // "append TEXT", "truncate", "replace TEXT", "remove"
  std::string text;
  std::string handed;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

// In "complete lines only", "b " is held back, "2" still hands out nothing, and the LF of the
// third step releases "b 2\n" together with "c 3\n". The action "none" matches no branch of the
// test's loop, so the follower is asked while the log does not exist.
const Case cases[] = {
    {"waits for the file", {{"none", "", ""}, {"append", "a 1\n", "a 1\n"}}},
    {"complete lines only",
     {{"append", "a 1\nb ", "a 1\n"}, {"append", "2", ""}, {"append", "\nc 3\n", "b 2\nc 3\n"}}},
    {"truncated", {{"append", "a 1\nb 2\n", "a 1\nb 2\n"}, {"truncate", "x\n", "<over>x\n"}}},
    {"replaced by another file",
     {{"append", "a 1\n", "a 1\n"}, {"replace", "new 1\nnew 2\n", "<over>new 1\nnew 2\n"}}},
    {"removed, then made anew",
     {{"append", "a 1\n", "a 1\n"}, {"remove", "", ""}, {"append", "b 1\n", "<over>b 1\n"}}},
};

TEST(FollowedFile, HandsOutCompleteLinesAndStartsOverWhenTheFileChanges) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string log = dir.file("log");
    // One follower serves a whole case, so its place in the log carries over from step to step.
    FollowedFile file(log, 20ms);
    for (const Step& step : c.steps) {
      const std::string action = step.action;
      if (action == "append") {
        append(log, step.text);
      } else if (action == "truncate") {
        // Emptied and refilled between two looks: 8 bytes were read, and the log now holds 2.
        ASSERT_EQ(::truncate(log.c_str(), 0), 0);
        append(log, step.text);
      } else if (action == "replace") {
        writeFile(dir.file("new"), step.text);
        // The new file has 12 bytes where 4 were read, so a check for a shrunken log would miss
        // the swap.
        ASSERT_EQ(std::rename(dir.file("new").c_str(), log.c_str()), 0);
      } else if (action == "remove") {
        ASSERT_EQ(::unlink(log.c_str()), 0);
      }
      EXPECT_EQ(takeAll(file), step.handed) << action;
    }
  }
}

TEST(FollowedFile, HandsOutALineLongerThanItsBufferInPieces) {
  TempDir dir;
  const std::string log = dir.file("log");
  const std::string longLine(300'000, 'x');
  writeFile(log, longLine + "\nshort\n");
  FollowedFile file(log, 20ms);
  std::string all;
  std::size_t largest = 0;
  for (std::string_view text; file.next(text, 0ms) == FollowedFile::Next::text;) {
    largest = std::max(largest, text.size());
    all += text;
  }
  EXPECT_EQ(all, longLine + "\nshort\n");
  // The pieces join to the exact content, yet none is as long as the 300,000 characters of the
  // line.
  EXPECT_LT(largest, longLine.size());
}

TEST(FollowedFile, SeesTheFileGrowWhileItWaits) {
  TempDir dir;
  const std::string log = dir.file("log");
  writeFile(log, "");
  FollowedFile file(log, 10s);
  // A writer a little later: the follower, waiting at most 10 s, sees it.
  ChildProcess writer(
      {.arguments = {"sh", "-c", "sleep 0.2; printf 'a 1\\n' >> \"$1\"", "sh", log}});
  std::string_view text;
  FollowedFile::Next next = FollowedFile::Next::nothing;
  // A wait may come back with nothing, so up to three are allowed before the test fails.
  for (int look = 0; look < 3 && next == FollowedFile::Next::nothing; ++look) {
    next = file.next(text, 10s);
  }
  ASSERT_EQ(next, FollowedFile::Next::text);
  EXPECT_EQ(text, "a 1\n");
  EXPECT_EQ(writer.wait(), 0);
}

}  // namespace
}  // namespace probe
