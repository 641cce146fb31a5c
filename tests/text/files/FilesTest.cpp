/*
 * Tests opening, writing, reading and querying files on real temporary directories. Successful
 * cases write records, close the file and compare its content. Failing cases end the process, so
 * they run inside EXPECT_EXIT, which checks exit status 2 and the report on standard error in a
 * child process; whatever that child left on disk can be examined afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/files/Files.h"
#include "text/files/RunEnd.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

void writeRecord(OutputFile& file, std::string_view text) {
  file.append(text);
  file.endRecord();
}

// Each line is copied into a string, so the result does not depend on how long the view from
// nextLine stays valid.
std::vector<std::string> readAllLines(LineInput& input) {
  std::vector<std::string> lines;
  std::string_view line;
  while (input.nextLine(line) == LineInput::Next::line) lines.emplace_back(line);
  return lines;
}

// Permission bits do not stop root; such cases run as an unprivileged user.
void dropPrivileges() {
  // This is called only inside EXPECT_EXIT bodies: the change cannot be undone, and there it
  // affects only the child.
  if (::geteuid() == 0) {
    // The group goes first, since after setuid the process may no longer change it. Status 99
    // differs from the expected 2, so a failed change fails the test.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(99);
  }
}

TEST(OpenFile, FirstRecordCutsTheOldContentAfterIt) {
  TempDir dir;
  const std::string name = dir.file("report");
  writeFile(name, "a much longer old content\nwith two lines\n");
  auto file = openFile(name, 22);
  EXPECT_EQ(readFile(name), "a much longer old content\nwith two lines\n");  // not cut on opening
  writeRecord(*file, "new");
  file->close();
  EXPECT_EQ(readFile(name), "new\n");
}

TEST(OpenFile, FileNeverWrittenKeepsItsContentAndNewNameStaysEmpty) {
  TempDir dir;
  writeFile(dir.file("old"), "kept\n");
  // Closing without any record must leave the old content alone; only a first record cuts it.
  openFile(dir.file("old"), 33)->close();
  openFile(dir.file("new"), 44)->close();
  EXPECT_EQ(readFile(dir.file("old")), "kept\n");
  EXPECT_TRUE(fileExists(dir.file("new")));
  EXPECT_EQ(readFile(dir.file("new")), "");
}

TEST(OpenFile, RecordsBeyondOneBlockAllArriveInOrder) {
  TempDir dir;
  const std::string name = dir.file("plot");
  // The old content is longer than the new: 5000 records take 58890 bytes and the huge one 40001,
  // together 98891 of 100000. Without the cut, 1109 old bytes would remain at the end.
  writeFile(name, std::string(100000, 'x'));
  auto file = openFile(name, 33);
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string record = "record " + std::to_string(i);
    writeRecord(*file, record);
    expected += record + "\n";
  }
  const std::string huge(40000, 'h');  // one record larger than a block
  writeRecord(*file, huge);
  expected += huge + "\n";
  file->close();
  EXPECT_EQ(readFile(name), expected);
}

TEST(OpenFile, RecordWithoutLineEndContinuesTheLine) {
  TempDir dir;
  auto file = openFile(dir.file("f"), 22);
  file->append("question ? ");
  // With false the record ends without a newline, so the next record joins the same line.
  file->endRecord(false);
  writeRecord(*file, "rest");
  file->close();
  EXPECT_EQ(readFile(dir.file("f")), "question ? rest\n");
}

TEST(OpenForAppend, TwoRunsAddTwoLines) {
  TempDir dir;
  const std::string name = dir.file("AnalysisFailures.All");
  // Each round opens and closes the file anew, as separate runs would; the first one also has to
  // create it.
  for (int run = 0; run < 2; ++run) {
    auto file = openForAppend(name, 66);
    writeRecord(*file, " 1 0 2    position.dat");
    file->close();
  }
  EXPECT_EQ(readFile(name), " 1 0 2    position.dat\n 1 0 2    position.dat\n");
}

TEST(FileQueries, ExistenceAndOpenness) {
  TempDir dir;
  writeFile(dir.file("log"), "x\n");
  EXPECT_TRUE(fileExists(dir.file("log")));
  EXPECT_TRUE(fileExists(dir.path().string()));  // a directory counts
  EXPECT_FALSE(fileExists(dir.file("missing")));
  // A name this long is beyond the system's limit, and the query must answer false rather than
  // fail.
  EXPECT_FALSE(fileExists(std::string(5000, 'a')));
  EXPECT_FALSE(fileIsOpen(dir.file("log")));
  auto input = openForReading(dir.file("log"), 11);
  EXPECT_TRUE(fileIsOpen(dir.file("log")));
  EXPECT_TRUE(fileIsOpen(dir.path().string() + "/./log"));  // any path to the same file
  input->close();
  EXPECT_FALSE(fileIsOpen(dir.file("log")));
}

TEST(FileFailures, SameFileOpenedTwiceIsAnOpenFailure) {
  TempDir dir;
  writeFile(dir.file("position.dat"), "h\nh\n");
  // `log` must stay open while the second open runs. The doubled slash gives the same file another
  // spelling, so comparing names alone would miss it.
  EXPECT_EXIT(
      {
        auto log = openForReading(dir.file("position.dat"), 11);
        openFile(dir.path().string() + "//position.dat", 22);
      },
      ::testing::ExitedWithCode(2),
      "At line [0-9]+ of file .*FilesTest.cpp \\(Unit 22 \".*//position.dat\"\\)\n"
      "No call traceback is available.\n"
      "Run-time error: File already opened in another unit\n$");
}

TEST(FileFailures, DirectoryAndMissingNames) {
  TempDir dir;
  EXPECT_EXIT(openForReading(dir.path().string(), 11), ::testing::ExitedWithCode(2),
              "Run-time error: Is a directory\n$");
  // Opening for writing must refuse a directory just as opening for reading does.
  EXPECT_EXIT(openFile(dir.path().string(), 22), ::testing::ExitedWithCode(2),
              "Run-time error: Is a directory\n$");
  EXPECT_EXIT(openForReading(dir.file("missing"), 11), ::testing::ExitedWithCode(2),
              "Run-time error: No such file or directory\n$");
  EXPECT_FALSE(fileExists(dir.file("missing")));  // reading never creates
  // A missing file would be created here, but a missing parent folder is not.
  EXPECT_EXIT(openFile(dir.file("no/such/dir/report"), 22), ::testing::ExitedWithCode(2),
              "Run-time error: No such file or directory\n$");
}

TEST(FileFailures, FullDeviceIsAWriteFailureAfterEarlierFilesAreComplete) {
  TempDir dir;
  const std::string report = dir.file("report");
  // Writes to /dev/full fail with "No space left on device". The first file is never closed in
  // this block, so its record reaches the disk only if the failing exit completes open files.
  EXPECT_EXIT(
      {
        auto first = openFile(report, 22);
        writeRecord(*first, "written before the failure");
        auto full = openFile("/dev/full", 33);
        writeRecord(*full, "lost");
        full->close();
      },
      ::testing::ExitedWithCode(2),
      "\\(Unit 33 \"/dev/full\"\\)\nNo call traceback is available.\n"
      "Run-time error: No space left on device\n$");
  EXPECT_EQ(readFile(report), "written before the failure\n");
}

TEST(FileFailures, ReadOnlyFileFailsAtItsFirstRecord) {
  TempDir dir;
  const std::string table = dir.file("switch.failures");
  // The temporary directory starts out open to its owner only. Widening it lets the unprivileged
  // user reach the file, so that the file's own mode decides the outcome.
  writeFile(table, "old table\n");
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(table.c_str(), 0444);
  EXPECT_EXIT(
      {
        dropPrivileges();
        auto file = openFile(table, 55);
        writeRecord(*file, "header");
      },
      ::testing::ExitedWithCode(2), "Run-time error: Cannot write to file opened for READ\n$");
  // The failed write must not have cut the old table.
  EXPECT_EQ(readFile(table), "old table\n");
}

TEST(FileFailures, UnreadableLogIsRefused) {
  TempDir dir;
  const std::string log = dir.file("position.dat");
  writeFile(log, "h\nh\n");
  ::chmod(dir.path().c_str(), 0777);
  ::chmod(log.c_str(), 0200);
  // Mode 0200 leaves only the owner's write right, so reading is refused as soon as the file is
  // opened.
  EXPECT_EXIT(
      {
        dropPrivileges();
        openForReading(log, 11);
      },
      ::testing::ExitedWithCode(2), "Run-time error: Permission denied\n$");
}

TEST(LineInputTest, LineEndsCarriageReturnsAndUnterminatedLastLine) {
  TempDir dir;
  // A carriage return is dropped only right before a newline; inside "two\rstill two" it stays.
  // The empty line counts as a line, and "last" is delivered although no newline follows.
  writeFile(dir.file("log"), "one\r\ntwo\rstill two\n\nlast");
  auto input = openForReading(dir.file("log"), 11);
  EXPECT_EQ(readAllLines(*input), (std::vector<std::string>{"one", "two\rstill two", "", "last"}));
  // This is asked after reading to the end, when the last line has been seen.
  EXPECT_TRUE(input->lastLineUnterminated());
}

}  // namespace
}  // namespace probe
