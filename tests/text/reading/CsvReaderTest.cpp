// CSV records read one at a time (CsvReader): each case of a table of tricky
// files is read as written here, and as Python's csv module reads the same
// bytes; a record longer than the bound is refused with the file and the
// record named; a record across the reader's blocks comes whole.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"
#include "text/reading/CsvReader.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;
using Records = std::vector<std::vector<std::string>>;

struct Case {
  const char* label;
  std::string bytes;
  Records records;
  const char* fault;  // of the first faulty record; "" for none
  bool likePython = true;
};

const Case cases[] = {
    {"plain, CRLF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, ""},
    {"plain, LF", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, ""},
    {"last record without a line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}, ""},
    {"empty fields at either end", ",x,\r\n,\r\n", {{"", "x", ""}, {"", ""}}, ""},
    {"quoted commas", "\"a,b\",c\r\n", {{"a,b", "c"}}, ""},
    {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {{"say \"hi\"", "\""}}, ""},
    {"CR LF inside quotes", "\"two\r\nlines\",z\r\n", {{"two\r\nlines", "z"}}, ""},
    {"LF inside quotes", "\"two\nlines\",z\n", {{"two\nlines", "z"}}, ""},
    {"lone CR inside quotes", "a,\"b\rc\"\r\n", {{"a", "b\rc"}}, ""},
    {"quoted empty field", "\"\"\r\n\"\",\"\"\r\n", {{""}, {"", ""}}, ""},
    {"blank lines hold no record", "\r\n\r\na\n\n\nb\r\n\r\n", {{"a"}, {"b"}}, ""},
    {"lone CR ends a record", "a\rb\r\n", {{"a"}, {"b"}}, ""},
    {"blanks stay", "  ,\t b \r\n", {{"  ", "\t b "}}, ""},
    {"bytes of any value",
     "\xC3\xA9t\xC3\xA9,\x01\xFF\r\n",
     {{"\xC3\xA9t\xC3\xA9", "\x01\xFF"}},
     ""},
    {"a quote inside a field not quoted",
     "a\"b,c\r\n",
     {{"a\"b", "c"}},
     "a quote inside a field not quoted"},
    {"text after a closing quote", "\"abc\"x,y\r\n", {{"abcx", "y"}}, "text after a closing quote"},
    {"a blank after a closing quote", "\"a\" ,b\r\n", {{"a ", "b"}}, "text after a closing quote"},
    {"quotes after a closing quote",
     "\"abc\"x\"y\",z\r\n",
     {{"abcx\"y\"", "z"}},
     "text after a closing quote"},
    {"the file ends inside quotes",
     "a\r\n\"abc",
     {{"a"}, {"abc"}},
     "the file ends inside a quoted field"},
    {"the file ends after a doubled quote",
     "\"a\"\"",
     {{"a\""}},
     "the file ends inside a quoted field"},
    {"a byte order mark is no part of the header",
     "\xEF\xBB\xBFtime,wind\r\n1,2\r\n",
     {{"time", "wind"}, {"1", "2"}},
     "",
     false},
    {"empty file", "", {}, ""},
};

// The records as text, each field in hex, for one line of comparison:
// "[6162,63][64]".
std::string shown(const Records& records) {
  std::string text;
  for (const std::vector<std::string>& record : records) {
    text += '[';
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) text += ',';
      for (const char c : record[i]) {
        constexpr char digits[] = "0123456789abcdef";
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 15];
      }
    }
    text += ']';
  }
  return text;
}

// Python's csv module, as it reads a file opened with newline="" (its
// lenient default for faulty quoting), prints each file's records as
// shown() does; it gives a blank line as a record of no field, which pandas
// and R skip as this reader does.
const char* const pythonReader =
    "import csv, sys\n"
    "for name in sys.argv[1:]:\n"
    "    with open(name, newline='', encoding='latin-1') as f:\n"
    "        rows = [r for r in csv.reader(f) if r]\n"
    "    print(''.join('[' + ','.join(x.encode('latin-1').hex() for x in r) + ']'\n"
    "                  for r in rows))\n";

std::string byPython(const TempDir& dir, const std::vector<std::string>& arguments) {
  testing::ProgramRun run;
  run.workingDirectory = dir.path().string();
  run.arguments = arguments;
  run.program = "python3";
  const testing::ProgramResult python = testing::runProgram(run);
  EXPECT_EQ(python.status, 0) << python.err;
  return python.out;
}

struct Read {
  Records records;
  std::string fault;
};

Read readAll(const std::string& file) {
  Read read;
  CsvReader reader(file);
  while (reader.next()) {
    read.records.push_back(reader.fields());
    if (read.fault.empty()) read.fault = reader.fault();
  }
  return read;
}

TEST(CsvReader, ReadsEachCaseAsWritten) {
  TempDir dir;
  for (const Case& c : cases) {
    writeFile(dir.file("case.csv"), c.bytes);
    const Read read = readAll(dir.file("case.csv"));
    EXPECT_EQ(shown(read.records), shown(c.records)) << c.label;
    EXPECT_EQ(read.fault, c.fault) << c.label;
  }
}

TEST(CsvReader, ReadsAsPythonsCsvModule) {
  TempDir dir;
  std::vector<std::string> arguments{"-c", pythonReader};
  std::string expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (!cases[i].likePython) continue;
    const std::string file = dir.file("case" + std::to_string(i) + ".csv");
    writeFile(file, cases[i].bytes);
    arguments.push_back(file);
    expected += shown(readAll(file).records) + "\n";
  }
  EXPECT_EQ(byPython(dir, arguments), expected);
}

// Files of random commas, quotes, line ends and text, the faulty ones
// included, read as Python's csv module reads them.
TEST(CsvReader, ReadsRandomFilesAsPythonsCsvModule) {
  TempDir dir;
  std::mt19937 random(20250316);
  std::uniform_int_distribution<int> length(0, 30);
  const std::string alphabet = "ab ,,\"\"\r\n";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::vector<std::string> arguments{"-c", pythonReader};
  std::string expected;
  for (int i = 0; i < 400; ++i) {
    std::string bytes;
    for (int n = length(random); n > 0; --n) bytes += alphabet[pick(random)];
    const std::string file = dir.file("random" + std::to_string(i) + ".csv");
    writeFile(file, bytes);
    arguments.push_back(file);
    expected += shown(readAll(file).records) + "\n";
  }
  EXPECT_EQ(byPython(dir, arguments), expected);
}

TEST(CsvReader, NumbersRecordsAndTheirLines) {
  TempDir dir;
  writeFile(dir.file("t.csv"), "h1,h2\r\n\r\n\"a\nb\",c\r\nd,e\r\n");
  CsvReader reader(dir.file("t.csv"));
  std::vector<std::pair<std::size_t, std::size_t>> places;
  while (reader.next()) places.emplace_back(reader.recordNumber(), reader.lineNumber());
  EXPECT_EQ(places, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 1}, {2, 3}, {3, 5}}));
  EXPECT_EQ(reader.where(), dir.file("t.csv") + ", record 3 (line 5)");
}

// Records across the reader's blocks of 64 KiB, up to the longest allowed.
TEST(CsvReader, RecordsAcrossBlocksComeWhole) {
  TempDir dir;
  const std::string longField(200000, 'x');
  const std::string quotedLong = "\"" + std::string(100000, ',') + "\"\"" + "\"";
  std::string bytes;
  for (int i = 0; i < 5; ++i) bytes += longField + "," + quotedLong + "\r\n";
  writeFile(dir.file("long.csv"), bytes);
  CsvReader reader(dir.file("long.csv"));
  int records = 0;
  while (reader.next()) {
    ++records;
    ASSERT_EQ(reader.fields().size(), 2u);
    EXPECT_EQ(reader.fields()[0], longField);
    EXPECT_EQ(reader.fields()[1], std::string(100000, ',') + "\"");
    EXPECT_EQ(reader.fault(), "");
  }
  EXPECT_EQ(records, 5);
}

// One huge line, or quotes that never close, end the reading at the bound
// with the file and the record named, however large the file.
TEST(CsvReader, ARecordLongerThanTheBoundIsRefused) {
  TempDir dir;
  const std::string file = dir.file("huge.csv");
  const std::pair<const char*, std::string> huge[] = {
      {"one huge line", "a,b\r\n" + std::string(CsvReader::longestRecord + 1, 'x') + "\r\n"},
      {"quotes that never close",
       "a,b\r\n\"" + std::string(CsvReader::longestRecord, '\n') + "\r\nc,d\r\n"},
  };
  for (const auto& [label, bytes] : huge) {
    writeFile(file, bytes);
    CsvReader reader(file);
    ASSERT_TRUE(reader.next()) << label;
    try {
      reader.next();
      ADD_FAILURE() << label << ": read";
    } catch (const CommandError& e) {
      EXPECT_EQ(std::string(e.what()), file + ", record 2 (line 2) is longer than " +
                                           std::to_string(CsvReader::longestRecord) +
                                           " bytes: not a table's record")
          << label;
    }
  }
  // The bound is the reader's to choose, and a record of it is read.
  writeFile(file, "abcd,ef\r\nabcd,efg\r\n");
  CsvReader reader(file, 7);
  EXPECT_TRUE(reader.next());
  EXPECT_THROW(reader.next(), CommandError);
}

TEST(CsvReader, AFileThatCannotBeReadIsNamed) {
  TempDir dir;
  try {
    CsvReader reader(dir.file("missing.csv"));
    ADD_FAILURE() << "opened";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot read " + dir.file("missing.csv") + ": No such file or directory");
  }
  CsvReader folder(dir.path().string());
  EXPECT_THROW(folder.next(), CommandError);
}

}  // namespace
}  // namespace probe
