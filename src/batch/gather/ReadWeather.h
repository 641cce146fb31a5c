#pragma once

#include <string>

#include "batch/season/WeatherTable.h"

namespace probe {

// The weather file (--weather) read whole, and the note that names its
// unreadable rows (empty when there are none), for standard error.
struct ReadWeather {
  WeatherTable table;
  std::string note;
};

// Reads the file as a CSV table (CsvReader) whose rows WeatherReading
// takes. Throws CommandError (status 2) when it cannot be read, or is no
// weather file.
ReadWeather readWeather(const std::string& file);

}  // namespace probe
