#pragma once

#include <string>
#include <vector>

#include "batch/command/BatchOptions.h"

namespace probe {

// Reads the batch's command line (the arguments after the command itself):
// options, then logs and folders, then after "--" the words handed to the
// program. Throws a usage CommandError for anything it cannot take, a program
// word that would plot or that the program would read as an option included.
BatchOptions readBatchOptions(const std::vector<std::string>& arguments);

}  // namespace probe
