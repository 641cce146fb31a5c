/*
 * Writes records to a real file and compares its whole content, so separators and line ends count
 * as much as the items. written opens a file in a temporary directory, lets the test's function
 * write to it, closes it and reads it back. Two tests cover the blanks FreeFormWriter puts between
 * items, and the last one how LayoutFormatter::write ends a line or leaves it open for the next
 * record.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/TempDir.h"
#include "text/files/Files.h"
#include "text/writing/FreeFormWriter.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;

// Writes through `fill` into a fresh file and returns what the file holds.
template <typename Fill>
std::string written(Fill fill) {
  TempDir dir;
  const std::string name = dir.file("out");
  {
    auto file = openFile(name, 33);
    fill(*file);
    // Closed before it is read, as buffered text could otherwise be missing from the result.
    file->close();
  }
  return readFile(name);
}

TEST(FreeFormWriter, SeparatesItemsByOneBlankButJoinsTexts) {
  // Each record starts with one blank. A number or logical is set off by a blank on either side,
  // in addition to blanks inside the texts, so 12 followed by " ON" shows two.
  const std::string out = written([](OutputFile& f) {
    FreeFormWriter w(f);
    w.beginRecord()
        .addText("There are")
        .addInteger(12)
        .addText(" ON and OFF source switch positions in total.")
        .endRecord();
    w.beginRecord()
        .addText("file=")
        .addText("position.dat")
        .addText(" plot=")
        .addLogical(true)
        .addText(" antenna=")
        .addText("Main")
        .endRecord();
    w.beginRecord()
        .addText("#switches=")
        .addInteger(10000)
        .addText(" odd_switches=")
        .addLogical(true)
        .addText(" even_switches=")
        .addLogical(false)
        .endRecord();
    w.beginRecord().addText("WARNING: distance > 1.5 deg:   dist =").addReal(2.5f).endRecord();
    // After the 2 come the separator and the text's own three blanks, four in all; the file name
    // then joins that text directly.
    w.beginRecord()
        .addInteger(1)
        .addInteger(0)
        .addInteger(2)
        .addText("   ")
        .addText("position.dat")
        .endRecord();
    w.beginRecord().addText(" ").endRecord();
  });
  EXPECT_EQ(out,
            " There are 12  ON and OFF source switch positions in total.\n"
            " file=position.dat plot= T  antenna=Main\n"
            " #switches= 10000  odd_switches= T  even_switches= F\n"
            " WARNING: distance > 1.5 deg:   dist = 2.5\n"
            " 1 0 2    position.dat\n"
            "  \n");
}

// An empty text still counts as an item: -5 is followed by its separator, and "x" then joins the
// empty text without another blank. Between two texts it leaves no trace.
TEST(FreeFormWriter, EmptyTextKeepsTheSeparatorAfterANumberOnly) {
  const std::string out = written([](OutputFile& f) {
    FreeFormWriter w(f);
    w.beginRecord().addInteger(-5).addText("").addText("x").endRecord();
    w.beginRecord().addText("a").addText("").addText("b").endRecord();
    w.beginRecord().addInteger(0).addInteger(-2147483647 - 1).endRecord();
    // Reals drop trailing zeros but keep the point, and negative zero keeps its sign.
    w.beginRecord()
        .addReal(100.0f)
        .addReal(-0.0f)
        .addReal(1.5e7f)
        .addReal(std::numeric_limits<float>::infinity())
        .addText("|")
        .endRecord();
  });
  EXPECT_EQ(out,
            " -5 x\n"
            " ab\n"
            " 0 -2147483648\n"
            " 100. -0. 1.5E+7 +Inf |\n");
}

// The same layout is written twice with different ends. With three items the "$" is reached, and
// "continued" lands on the same line. With only "alone", the record stops at the second text
// field, before the "$", so the line is ended.
TEST(LayoutFormatterWrite, EndsTheLineUnlessADollarWasCarriedOut) {
  const Layout question = Layout::parse("(a,a,a,$)");
  const Layout line = Layout::parse("(a,a)");
  const std::string out = written([&](OutputFile& f) {
    LayoutFormatter::write(f, question, {"Input file? ", "[", "]: "});
    LayoutFormatter::write(f, line, {"continued"});
    LayoutFormatter::write(f, question, {"alone"});
    LayoutFormatter::write(f, Layout::parse("(f10.3,3f12.5,3x,a)"),
                           {43210.352, 1.25, -0.004, 3.5, "antenna moving"});
  });
  EXPECT_EQ(out,
            "Input file? []: continued\n"
            "alone\n"
            " 43210.352     1.25000    -0.00400     3.50000   antenna moving\n");
}

}  // namespace
}  // namespace probe
