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
  // The log in its run folder, as the program is given it (programLogName).
  std::string logName;
};

RunNames runNamesFor(const std::filesystem::path& absoluteLog, Compression compression);

}  // namespace probe
