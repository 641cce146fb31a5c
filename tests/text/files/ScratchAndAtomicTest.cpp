// A folder built beside its place and a file written whole: what a reader
// can see of them at every step, and what is left when they are given up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/files/ScratchFolder.h"

namespace probe {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// The names in a folder, sorted.
std::string namesIn(const fs::path& folder) {
  // Directory order is unspecified; the set sorts the names, and each gets a blank after it, hence
  // "figures " in the checks.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  std::string all;
  for (const std::string& name : names) all += name + " ";
  return all;
}

TEST(ScratchFolder, TakesTheTargetsPlaceWholeOnlyOnceComplete) {
  for (const bool older : {false, true}) {
    TempDir dir;
    const std::string target = dir.file("figures");
    if (older) {
      fs::create_directory(target);
      writeFile(target + "/old.svg", "old");
    }
    {
      // The inner block destroys the scratch folder before the names are checked, so the checks
      // also cover what its destructor leaves.
      ScratchFolder scratch(target);
      // The same parent normally means the same file system, where a folder can be renamed without
      // copying.
      EXPECT_EQ(fs::path(scratch.path()).parent_path(), dir.path());
      writeFile(scratch.path() + "/new.svg", "new");
      // Until put in place the older folder stands whole.
      EXPECT_EQ(fs::exists(target + "/old.svg"), older);
      EXPECT_FALSE(fs::exists(target + "/new.svg"));
      scratch.putInPlace();
    }
    EXPECT_EQ(namesIn(dir.path()), "figures ");
    // The older folder is replaced, not merged into: old.svg is gone.
    EXPECT_EQ(namesIn(target), "new.svg ");
  }
}

TEST(ScratchFolder, GivenUpLeavesNothingAndTheOlderFolderAsItWas) {
  TempDir dir;
  const std::string target = dir.file("figures");
  fs::create_directory(target);
  writeFile(target + "/old.svg", "old");
  try {
    ScratchFolder scratch(target);
    writeFile(scratch.path() + "/half.svg", "half");
    // Unwinding destroys the scratch folder, never put in place, before the handler is entered.
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(namesIn(dir.path()), "figures ");
  EXPECT_EQ(readFile(target + "/old.svg"), "old");
}

TEST(ScratchFolder, RefusesATargetThatIsNoFolder) {
  TempDir dir;
  writeFile(dir.file("figures"), "a file");
  // The constructor itself throws, so no destructor runs for it; the listing shows that it left
  // nothing beside the file.
  EXPECT_THROW(ScratchFolder(dir.file("figures")), CommandError);
  EXPECT_EQ(namesIn(dir.path()), "figures ");
}

TEST(AtomicFile, ReplacesTheFileInOneStepOrNotAtAll) {
  TempDir dir;
  const std::string file = dir.file("summary.csv");
  writeFile(file, "old\n");
  {
    // Destroyed without commit(): the old content stays and no temporary file remains.
    AtomicFile given_up(file);
    given_up.write("half");
  }
  EXPECT_EQ(readFile(file), "old\n");
  EXPECT_EQ(namesIn(dir.path()), "summary.csv ");
  {
    AtomicFile whole(file);
    whole.write("new,");
    // Written but not committed, so a reader of the name still gets the old content; commit() then
    // shows both writes joined.
    EXPECT_EQ(readFile(file), "old\n");
    whole.write("table\n");
    whole.commit();
  }
  EXPECT_EQ(readFile(file), "new,table\n");
  EXPECT_EQ(namesIn(dir.path()), "summary.csv ");
  // A link planted where the file goes is replaced, its target untouched.
  writeFile(dir.file("elsewhere"), "keep\n");
  // create_symlink fails on a name that exists, so the file goes first.
  fs::remove(file);
  fs::create_symlink(dir.file("elsewhere"), file);
  writeFileAtomically(file, "written\n");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(readFile(dir.file("elsewhere")), "keep\n");
  EXPECT_EQ(readFile(file), "written\n");
}

TEST(AtomicFile, TakesTheUmask) {
  TempDir dir;
  // The umask belongs to the whole process, so it is put back before any check can leave the test.
  const mode_t old = ::umask(027);
  writeFileAtomically(dir.file("f"), "x");
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("f").c_str(), &st), 0);
  // 0666 less the bits of 027 gives 0640; the mask 0777 drops the file type bits. A file left at
  // 0600, as mkstemp makes one, would fail here.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace probe
