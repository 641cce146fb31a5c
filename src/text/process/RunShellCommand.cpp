#include "text/process/RunShellCommand.h"

#include <signal.h>

#include "text/files/OpenFiles.h"
#include "text/process/ChildProcess.h"

namespace probe {

void runShellCommand(const std::string& commandText) {
  openFiles::flushAll();

  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInterrupt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, &ignore, &oldInterrupt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  {
    // The shell calls itself "sh", as in its messages; it gets the default
    // signal actions back, so that Ctrl-C stops the command.
    ChildProcess shell({.arguments = {"sh", "-c", commandText}, .program = "/bin/sh"});
    shell.wait();
  }
  sigaction(SIGINT, &oldInterrupt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
}

}  // namespace probe
