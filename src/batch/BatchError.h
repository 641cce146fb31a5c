#pragma once

#include <stdexcept>
#include <string>

namespace probe {

// What stops a batch before its runs or keeps it from gathering them: a
// wrong command line, a missing log or tool, an output folder that cannot be
// written. The batch ends with exit status 2 and "pointingProbeBatch: " and
// the message on standard error; a usage error adds a hint to --help.
class BatchError : public std::runtime_error {
 public:
  enum class Kind : unsigned char { setup, usage };

  explicit BatchError(const std::string& message, Kind kind = Kind::setup)
      : std::runtime_error(message), kind_(kind) {}

  bool isUsage() const { return kind_ == Kind::usage; }

 private:
  Kind kind_;
};

}  // namespace probe
