#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "kit/unpack/StagedOutput.h"
#include "kit/unpack/UnpackEnding.h"

namespace probe {

// One kind of decompression, as its command does it: each step decompresses
// a piece into the staged output, releases what the command would have
// written by then, and ends the stream or throws UnpackFailure as the command
// would. What was released before a failure is still given out first.
class Unpacker {
 public:
  explicit Unpacker(std::size_t stagedSize) : staged_(stagedSize) {}
  virtual ~Unpacker() = default;
  Unpacker(const Unpacker&) = delete;
  Unpacker& operator=(const Unpacker&) = delete;

  // Up to `room` decompressed bytes; 0 at the end, good or not.
  std::size_t read(char* into, std::size_t room);
  // Valid once read has returned 0.
  const UnpackEnding& ending() const { return ending_; }

 protected:
  // Decompresses the next piece, or calls end(). Throws UnpackFailure.
  virtual void step() = 0;
  // The stream has ended well, with a note when the command warns.
  void end(std::string note = {}) {
    ended_ = true;
    ending_.reason = std::move(note);
  }

  StagedOutput staged_;

 private:
  bool ended_ = false;
  UnpackEnding ending_;
};

}  // namespace probe
