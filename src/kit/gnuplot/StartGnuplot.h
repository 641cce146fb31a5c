#pragma once

#include <memory>
#include <string>

#include "text/process/ChildProcess.h"

namespace probe {

// The one way the kit starts gnuplot: in `folder`, reading its commands from
// a pipe that this process writes (ChildProcess::input()), its standard
// output going to `output`, an open file. gnuplot reads a script on its
// standard input a byte per system call, but a script file through its
// buffer: the pipe is given as the file /dev/stdin. `gnuplot` is the one the
// command found; empty, the one findTool finds (beside the command, then on
// PATH). On failure the child's started() is false.
std::unique_ptr<ChildProcess> startGnuplot(const std::string& gnuplot, const std::string& folder,
                                           int output);

}  // namespace probe
