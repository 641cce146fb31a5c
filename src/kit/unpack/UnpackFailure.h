#pragma once

#include <stdexcept>
#include <string>

namespace probe {

// Decompression stopped, with the exit status its command would end with
// (1, or 2 where the command says so) and the reason in one plain line.
class UnpackFailure : public std::runtime_error {
 public:
  UnpackFailure(int status, const std::string& reason)
      : std::runtime_error(reason), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace probe
