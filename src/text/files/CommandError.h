#pragma once

#include <stdexcept>
#include <string>

namespace probe {

// What stops a command in its own words: a wrong command line, a missing
// file or tool, files that do not fit together, a helper program failing.
// The command reports the one-line message after its own name on standard
// error and ends with exit status 2; a usage error adds a hint to its help.
class CommandError : public std::runtime_error {
 public:
  enum class Kind : unsigned char { setup, usage };

  explicit CommandError(const std::string& message, Kind kind = Kind::setup)
      : std::runtime_error(message), kind_(kind) {}

  bool isUsage() const { return kind_ == Kind::usage; }

 private:
  Kind kind_;
};

}  // namespace probe
