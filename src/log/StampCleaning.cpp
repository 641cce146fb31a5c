#include "log/StampCleaning.h"

namespace probe {
namespace {

bool endsAValue(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// Character 24 of a date-and-time stamp is dropped only while characters 18
// to 24 are all part of the seconds.
bool secondsRunThrough24(std::string_view line) {
  if (line.size() < stampExtent) return false;
  for (std::size_t i = 17; i < stampExtent; ++i) {
    if (endsAValue(line[i])) return false;
  }
  return true;
}

}  // namespace

void clean(std::string_view line, std::string& record) {
  if (line.size() > 10 && line[10] == 'T') {
    if (secondsRunThrough24(line)) {
      record.assign(line.substr(11, 12));
      record.append(line.substr(stampExtent));
    } else {
      record.assign(line.substr(11));
    }
  } else {
    record.assign(line);
  }
  if (record.size() > 2) record[2] = ' ';
  if (record.size() > 5) record[5] = ' ';
}

}  // namespace probe
