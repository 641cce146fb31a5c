#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kit/unpack/Compression.h"

namespace probe {

// The names a log gets in the output folder, made from its name and never
// read by a shell.
struct RunNames {
  // Its run folder under runs/: the log's name cleaned, then a hash of its
  // absolute path, so that two logs of one name in different folders get
  // two folders and a log gets the same folder in every batch.
  std::string folder;
  // The log in its run folder: its name cleaned and short, without the
  // compression's ending. The program takes it as "./" and this name, which
  // it can neither read as a number or a keyword nor cut at its 60
  // characters, and which is none of the files of the run. It holds a dot
  // after its first character, so that its report carries its name.
  std::string logName;
};

RunNames runNamesFor(const std::filesystem::path& absoluteLog, Compression compression);

// The report the program writes in the run folder for the log "./" +
// logName: the name up to its last dot, then "pchk".
std::string reportNameFor(std::string_view logName);

}  // namespace probe
