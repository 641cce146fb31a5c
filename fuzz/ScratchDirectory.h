#pragma once

#include <string>

namespace probe::fuzzing {

// Moves the fuzz process into a fresh directory under the temporary folder,
// removed again at exit, and sends standard output to /dev/null: the targets
// that run parts of the program open files in the working directory and
// write to the console. Returns the directory.
const std::string& enterScratchDirectory();

// Writes `content` to `name` in the working directory, replacing it.
void writeWholeFile(const std::string& name, const std::string& content);

}  // namespace probe::fuzzing
