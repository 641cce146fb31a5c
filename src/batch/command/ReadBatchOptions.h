#pragma once

#include "batch/command/BatchOptions.h"
#include "kit/command/OptionTable.h"

namespace probe {

// pointingProbeBatch's command line: its options, then logs and folders,
// then after "--" the words handed to the program. Reading it refuses (a
// usage CommandError) anything the batch cannot take, a program word that
// would plot or that the program would read as an option included.
const OptionTable<BatchOptions>& batchOptionTable();

}  // namespace probe
