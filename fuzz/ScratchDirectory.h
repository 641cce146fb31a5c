#pragma once

#include <string>

namespace probe::fuzzing {

// Moves the fuzz process into a fresh directory under the temporary folder,
// removed again at exit, and sends standard output to /dev/null: the targets
// that run parts of the program open files in the working directory and
// write to the console. Returns the directory.
const std::string& enterScratchDirectory();

}  // namespace probe::fuzzing
