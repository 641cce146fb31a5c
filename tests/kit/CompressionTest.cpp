// A log's compression, told by its name first (so that a damaged archive
// fails in its decompressor) and by its first bytes otherwise.

#include <gtest/gtest.h>

#include "kit/unpack/Compression.h"
#include "support/TempDir.h"

namespace probe {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(Compression, ToldByNameThenByFirstBytes) {
  TempDir dir;
  struct Case {
    std::string name, content;
    Compression compression;
  };
  const Case cases[] = {
      {"a.dat", "Title\nColumns\n", Compression::none},
      {"b.dat.gz", "not gzip at all", Compression::gzip},
      {"c.dat.GZ", "", Compression::gzip},
      {"d.dat.xz", "", Compression::xz},
      {"e.dat.zst", "", Compression::zstd},
      {"f.dat.bz2", "", Compression::bzip2},
      {"g.dat", std::string("\x1f\x8b\x08\x00", 4), Compression::gzip},
      {"h.dat",
       std::string("\xfd"
                   "7zXZ\0\0",
                   7),
       Compression::xz},
      {"i.dat", "\x28\xb5\x2f\xfd", Compression::zstd},
      {"j.dat", "BZh91AY", Compression::bzip2},
      {"k.dat", "", Compression::none},
  };
  for (const Case& c : cases) {
    writeFile(dir.file(c.name), c.content);
    EXPECT_EQ(compressionOf(dir.file(c.name)), c.compression) << c.name;
  }
  EXPECT_EQ(compressionOf(dir.file("missing.dat")), Compression::none);
}

}  // namespace
}  // namespace probe
