/*
 * Picks the program to run, then launches it with a piped input and the caller's output
 * descriptor.
 */
#include "kit/gnuplot/StartGnuplot.h"

#include <vector>

#include "text/process/FindTool.h"

namespace probe {

std::unique_ptr<ChildProcess> startGnuplot(const std::string& gnuplot, const std::string& folder,
                                           int output) {
  std::string program = gnuplot.empty() ? findTool("gnuplot") : gnuplot;
  // With nothing found the bare name is still launched, so a failure shows in the child's state.
  if (program.empty()) program = "gnuplot";
  ChildProcess::Streams streams;
  streams.inputFromPipe = true;
  streams.outputDescriptor = output;
  return std::make_unique<ChildProcess>(ChildProcess::Launch{
      .arguments = {program, "/dev/stdin"}, .streams = streams, .folder = folder});
}

}  // namespace probe
