#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/FailingInput.h"
#include "support/TempDir.h"
#include "text/files/Files.h"
#include "text/files/LineInput.h"
#include "text/reading/FreeFormReader.h"

namespace probe {
namespace {

using testing::failingAfter;
constexpr std::size_t block = LineInput::blockSize;

// A line as a plain split of the content gives it: up to an LF, without a CR
// right before it; a last line without LF counts.
struct Line {
  std::string text;
  bool unterminated = false;
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << line.text.size() << " characters |" << line.text.substr(0, 40) << "|"
       << (line.unterminated ? " without LF" : "");
}

std::vector<Line> split(std::string_view content) {
  std::vector<Line> lines;
  while (!content.empty()) {
    const std::size_t lf = content.find('\n');
    if (lf == std::string_view::npos) {
      lines.push_back({std::string(content), true});
      break;
    }
    std::string_view text = content.substr(0, lf);
    if (text.ends_with('\r')) text.remove_suffix(1);
    lines.push_back({std::string(text), false});
    content.remove_prefix(lf + 1);
  }
  return lines;
}

// Every line, gathered from its pieces.
std::vector<Line> wholeLines(LineInput& input) {
  std::vector<Line> lines;
  std::string_view text;
  while (input.nextLine(text) == LineInput::Next::line) {
    Line line{std::string(text)};
    while (input.lineCut()) {
      EXPECT_EQ(input.nextPiece(text), LineInput::Next::line);
      EXPECT_LE(text.size(), block);
      line.text += text;
    }
    line.unterminated = input.lastLineUnterminated();
    lines.push_back(line);
  }
  return lines;
}

// Every line's first piece, nextLine passing over the rest: a whole block
// (less a CR that may go with the line end) for a cut line.
std::vector<Line> firstPieces(LineInput& input, const std::vector<Line>& expected) {
  std::vector<Line> lines;
  std::string_view text;
  while (input.nextLine(text) == LineInput::Next::line) {
    if (lines.size() < expected.size() && input.lineCut()) {
      const std::string& whole = expected[lines.size()].text;
      EXPECT_GE(text.size(), block - 1);
      EXPECT_TRUE(whole.starts_with(text));
      lines.push_back(expected[lines.size()]);
    } else {
      lines.push_back({std::string(text), input.lastLineUnterminated()});
    }
  }
  return lines;
}

// The content through a pipe, written in small parts by another thread, so
// that reads come back short.
struct Pipe {
  int ends[2] = {-1, -1};
  std::thread writer;
  explicit Pipe(const std::string& content) {
    if (::pipe(ends) != 0) return;
    writer = std::thread([this, &content] {
      for (std::size_t at = 0; at < content.size(); at += 7919) {
        const std::string_view part = std::string_view(content).substr(at, 7919);
        if (::write(ends[1], part.data(), part.size()) != static_cast<ssize_t>(part.size())) break;
      }
      ::close(ends[1]);
    });
  }
  ~Pipe() { writer.join(); }
};

std::string times(std::size_t n, char c) { return std::string(n, c); }

// Lines of every length around the block, with CRs at the place where a
// block ends, read from a file and from a pipe: whole from their pieces, or
// from their first piece only.
TEST(LineInputPieces, LinesOfAnyLengthAreHandedOutInPiecesOfABlockAtMost) {
  const std::string contents[] = {
      "a\n" + times(block - 2, 'x') + "\nb\n",
      times(block - 1, 'x') + "\n" + times(block, 'y') + "\n" + times(block + 1, 'z') + "\nend",
      times(block - 1, 'x') + "\r\nnext\n",
      times(block - 1, 'x') + "\ry\n",
      times(block - 1, 'x') + "\r",
      times(block, 'x'),
      times(block, 'x') + "\n\nlast",
      times(3 * block + 5, 'v'),
      times(2 * block, '\r') + "\n" + times(block + 3, '\r'),
      "short\n" + times(block + 100, 'w') + "\r\ntail",
      [] {
        std::string many;
        for (int i = 0; i < 5000; ++i) many += "line " + std::to_string(i) + "\r\n";
        return many + times(block + 7, 'u') + "\n" + many;
      }(),
  };
  for (const std::string& content : contents) {
    const std::vector<Line> expected = split(content);
    testing::TempDir dir;
    testing::writeFile(dir.file("input"), content);
    auto file = openForReading(dir.file("input"), 11);
    EXPECT_EQ(wholeLines(*file), expected) << content.size();
    file->close();
    file = openForReading(dir.file("input"), 11);
    EXPECT_EQ(firstPieces(*file, expected), expected) << content.size();
    file->close();
    Pipe pipe(content);
    LineInput piped(pipe.ends[0], 12, "pipe", true);
    EXPECT_EQ(wholeLines(piped), expected) << content.size();
  }
}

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

// A line longer than a block has handed out its first piece when the read
// that would end it is refused: the refusal comes with the next piece, or
// with the next line when the rest is passed over.
TEST(LineInputFailure, RefusedReadWithinACutLine) {
  const std::string content = "first\n" + times(block + 10, 'v');
  for (const bool piece : {true, false}) {
    LineInput input(failingAfter(content), 11, "position.dat", true);
    std::string_view line;
    ASSERT_EQ(input.nextLine(line), LineInput::Next::line);
    ASSERT_EQ(input.nextLine(line), LineInput::Next::line);
    EXPECT_EQ(line.size(), block);
    EXPECT_TRUE(input.lineCut());
    EXPECT_EQ(piece ? input.nextPiece(line) : input.nextLine(line), LineInput::Next::refused);
  }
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
