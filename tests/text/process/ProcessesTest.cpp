// Finding a tool, stopping a child and ending every descendant: the ways the
// kit's commands find, stop and clear away other programs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "text/process/ChildProcess.h"
#include "text/process/Descendants.h"
#include "text/process/ExitStatus.h"
#include "text/process/FindTool.h"

namespace probe {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// PATH set for as long as this lives.
class PathSetting {
 public:
  explicit PathSetting(const std::string& path) : old_(std::getenv("PATH")) {
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathSetting() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The tests run as root, for whom every file can be read and written: a
// tool is a regular file with an execute bit, and anything else of its name
// earlier on PATH is passed over.
TEST(findTool, PassesOverWhatCannotBeRunEarlierOnPath) {
  TempDir dir;
  const std::string notExecutable = dir.file("plain"), folder = dir.file("folder"),
                    program = dir.file("program");
  for (const std::string& d : {notExecutable, folder, program})
    std::filesystem::create_directory(d);
  writeFile(notExecutable + "/gzip-like-tool", "#!/bin/sh\nexit 0\n");
  ::chmod((notExecutable + "/gzip-like-tool").c_str(), 0666);
  std::filesystem::create_directory(folder + "/gzip-like-tool");
  ::chmod((folder + "/gzip-like-tool").c_str(), 0777);
  writeFile(program + "/gzip-like-tool", "#!/bin/sh\nexit 0\n");
  ::chmod((program + "/gzip-like-tool").c_str(), 0744);

  const PathSetting path(notExecutable + ":" + folder + ":" + program);
  EXPECT_EQ(findTool("gzip-like-tool"), program + "/gzip-like-tool");
  ::chmod((program + "/gzip-like-tool").c_str(), 0644);
  EXPECT_EQ(findTool("gzip-like-tool"), "");
}

// Waits until the file holds at least `lines` lines.
void awaitLines(const std::string& file, std::size_t lines) {
  for (int i = 0; i < 2000; ++i) {
    const std::string text = readFile(file);
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A child that takes SIGTERM ends with it; one that ignores it is killed
// once the grace has passed; one that has ended is only collected.
TEST(ChildProcess, StopAsksThenKills) {
  struct Case {
    const char* what;
    std::string script;  // says "ready" once under way
    int status;
    bool ended;  // stopped only once it has ended
  };
  const Case cases[] = {
      {"takes SIGTERM", "echo ready; exec sleep 60", statusForSignal(SIGTERM), false},
      {"ignores SIGTERM", "trap '' TERM; echo ready; while :; do sleep 0.01; done",
       statusForSignal(SIGKILL), false},
      {"has ended", "echo ready; exit 3", 3, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    ChildProcess::Streams streams;
    streams.output = dir.file("out");
    ChildProcess child({.arguments = {"sh", "-c", c.script}, .streams = streams});
    ASSERT_TRUE(child.started()) << child.failure();
    awaitLines(dir.file("out"), 1);
    if (c.ended) {
      // Its only child: waits for its end and leaves it to be collected.
      siginfo_t info{};
      ASSERT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0) << c.what;
    }
    EXPECT_EQ(child.stop(std::chrono::milliseconds(200)), c.status) << c.what;
    EXPECT_EQ(child.wait(), c.status) << c.what;
  }
}

// A child left behind by an error is stopped as it goes out of scope, not
// waited for.
TEST(ChildProcess, LeftBehindByAnErrorIsStopped) {
  TempDir dir;
  pid_t pid = 0;
  try {
    ChildProcess::Streams streams;
    streams.output = dir.file("pid");
    ChildProcess child({.arguments = {"sh", "-c", "echo $$; exec sleep 60"}, .streams = streams});
    awaitLines(dir.file("pid"), 1);
    pid = std::stoi(readFile(dir.file("pid")));
    throw std::runtime_error("given up");
  } catch (const std::runtime_error&) {
  }
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), -1);
}

// Every process under this one ends: a child, its child that ignores
// SIGTERM, and an orphan whose parent has gone, adopted here; and none is
// left behind, not even as a zombie.
TEST(endDescendants, EndsTheWholeTreeBelow) {
  TempDir dir;
  adoptOrphans();
  const std::string pids = dir.file("pids");
  const std::string script = "sh -c \"trap '' TERM; echo \\$$ >> " + pids +
                             "; while :; do sleep 0.01; done\" & (sh -c \"echo \\$$ >> " + pids +
                             "; exec sleep 60\" &); echo $$ >> " + pids + "; wait";
  ChildProcess tree({.arguments = {"sh", "-c", script}});
  ASSERT_TRUE(tree.started()) << tree.failure();
  awaitLines(pids, 3);
  std::vector<pid_t> members;
  std::istringstream lines(readFile(pids));
  for (pid_t pid; lines >> pid;) members.push_back(pid);
  ASSERT_EQ(members.size(), 3u);
  endDescendants(std::chrono::milliseconds(300));
  for (const pid_t pid : members) EXPECT_EQ(::kill(pid, 0), -1) << pid;
}

}  // namespace
}  // namespace probe
