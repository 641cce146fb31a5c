#pragma once

#include <cstdint>
#include <memory>

#include "kit/unpack/PackedInput.h"
#include "kit/unpack/StagedOutput.h"

struct inflate_state;

namespace probe {

// One gzip member, read as gzip reads it: its header, its deflate data
// inflated by ISA-L, and its trailer checked against what came out.
class GzipMember {
 public:
  explicit GzipMember(PackedInput& input);
  ~GzipMember();
  GzipMember(const GzipMember&) = delete;
  GzipMember& operator=(const GzipMember&) = delete;

  // Reads a member's header, its two magic bytes already taken, and starts
  // its data. Throws UnpackFailure as gzip refuses a header.
  void start(unsigned char magic0, unsigned char magic1);

  // Inflates into `staged` while it has room, releasing the bytes gzip would
  // have written by then: each full buffer, and all at the data's end or when
  // the file ends. True once the trailer has been read and matches. Throws
  // UnpackFailure for damaged data (what is held then is gzip's lost window),
  // a file that ends early, or a trailer that does not match.
  bool inflate(StagedOutput& staged);

 private:
  int nextByte();
  void checkTrailer();

  PackedInput& input_;
  std::unique_ptr<inflate_state> state_;
  bool dataEnded_ = false;
};

}  // namespace probe
