#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "kit/unpack/Compression.h"

namespace probe {

// Where a log starts, as the program reads it: its first readable record,
// from which the program counts its times.
struct LogStart {
  // The start of that record's line as the log holds it (its time stamp,
  // with a date when the stamp has one); empty when the log has none.
  std::string firstRecord;
  // Its time of day, s, as the program read it; none without such a record.
  std::optional<double> timeOfDay;
};

// Reads the log, unpacked as `compression` says, up to its first readable
// record after the two header lines, and no further. A log that cannot be
// read, or that has no such record, has no start. Throws CommandError when
// the log cannot be opened or unpacked.
LogStart logStartOf(const std::filesystem::path& log, Compression compression);

}  // namespace probe
