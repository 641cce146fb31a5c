#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/reading/ListDigest.h"

namespace probe {

// The record of a log line too long to be held, taken in piece by piece: its
// time stamp cleaned as clean() cleans it, then the line cut down by a
// ListDigest to a short text that a read of the record's nine values reads
// as it would read the whole cleaned line.
class LongRecordDigest {
 public:
  static constexpr std::size_t values = 9;

  explicit LongRecordDigest(std::size_t valueLength = ListDigest::defaultValueLength)
      : digest_(values, valueLength) {}

  // Ready for a new line.
  void start();
  void add(std::string_view piece);
  // Whether the rest of the line can no longer change the record.
  bool complete() const { return digest_.complete(); }
  // The record of the line taken in; valid until the next start().
  std::string_view record();

 private:
  void cleanStamp();

  std::string stamp_;  // the line's first characters, up to stampExtent
  bool stampCleaned_ = false;
  std::string cleaned_;
  ListDigest digest_;
};

}  // namespace probe
