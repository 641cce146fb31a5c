// The gnuplot workers with the real gnuplot: every picture handed out is
// drawn, whichever worker takes it, and a gnuplot that fails is a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/gnuplot/GnuplotWorkers.h"
#include "support/TempDir.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;

std::string picture(int number) {
  return "set output 'p" + std::to_string(number) + ".svg'\nplot " + std::to_string(number) +
         "*x title 'line " + std::to_string(number) + "'\nunset output\n";
}

TEST(GnuplotWorkers, DrawsEveryPictureHandedOut) {
  for (const int count : {1, 3}) {
    TempDir dir;
    GnuplotWorkers workers(count, dir.path().string(), "set terminal svg size 200,100\n");
    for (int i = 0; i < 12; ++i) workers.send(picture(i));
    workers.finish();
    for (int i = 0; i < 12; ++i) {
      const std::string svg = readFile(dir.file("p" + std::to_string(i) + ".svg"));
      EXPECT_NE(svg.find("</svg>"), std::string::npos) << count << " gnuplots, picture " << i;
      EXPECT_NE(svg.find("line " + std::to_string(i)), std::string::npos) << i;
    }
  }
}

TEST(GnuplotWorkers, AFailedGnuplotIsAnError) {
  TempDir dir;
  GnuplotWorkers workers(2, dir.path().string(), "set terminal svg\n");
  workers.send("this is no gnuplot command\n");
  workers.send("exit status 3\n");
  EXPECT_THROW(workers.finish(), CommandError);
}

}  // namespace
}  // namespace probe
