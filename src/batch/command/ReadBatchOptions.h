#pragma once

#include <string>
#include <vector>

#include "batch/command/BatchOptions.h"
#include "kit/command/OptionTable.h"

namespace probe {

// pointingProbeBatch's options, its --help and --version.
const OptionTable& batchOptionTable();

// Reads the batch's command line (the arguments after the command itself):
// options, then logs and folders, then after "--" the words handed to the
// program. Throws a usage CommandError for anything it cannot take, a program
// word that would plot or that the program would read as an option included.
BatchOptions readBatchOptions(const std::vector<std::string>& arguments);

}  // namespace probe
