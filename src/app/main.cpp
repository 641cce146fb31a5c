#include <csignal>
#include <string_view>
#include <vector>

#include "app/RunProgram.h"
#include "text/files/Console.h"

using namespace probe;

int main(int argc, char** argv) {
  // A reader that closes our standard output early must not kill the run with
  // records still in the files' buffers: the failing write ends it instead.
  std::signal(SIGPIPE, SIG_IGN);
  Console console;  // open for the whole run
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  runProgram(console, arguments);
}
