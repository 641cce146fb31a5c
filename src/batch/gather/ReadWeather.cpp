/*
 * Turns a weather CSV file into a table and a note on its bad rows: a missing or unreadable header
 * stops the load, while an unreadable later row is only passed on by its line number.
 */
#include "batch/gather/ReadWeather.h"

#include <utility>

#include "text/files/CommandError.h"
#include "text/reading/CsvReader.h"

namespace probe {

ReadWeather readWeather(const std::string& file) {
  CsvReader records(file);
  if (!records.next()) throw CommandError(file + ": not a weather file: it is empty");
  if (!records.fault().empty()) {
    throw CommandError(records.where() + ": its header cannot be read: " +
                       std::string(records.fault()));
  }
  WeatherReading reading(file, records.fields());
  while (records.next()) {
    if (records.fault().empty()) {
      reading.add(records.fields(), records.lineNumber());
    } else {
      reading.addUnreadable(records.lineNumber());
    }
  }
  // Taken first, because the next line moves the table out of `reading`.
  std::string note = reading.unreadableNote();
  return {std::move(reading).table(), std::move(note)};
}

}  // namespace probe
