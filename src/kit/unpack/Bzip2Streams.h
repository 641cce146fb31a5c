#pragma once

#include <bzlib.h>

#include <cstdio>

#include "kit/unpack/Unpacker.h"

namespace probe {

// What `bzip2 -dc` writes, read as bzip2 reads it, through libbz2's own file
// interface: every concatenated stream in turn, each in pieces of 5000 bytes
// (the piece that fails is lost); after the last, anything that is not a
// stream is trailing garbage, ignored with a warning and status 0.
class Bzip2Streams : public Unpacker {
 public:
  // Reads the descriptor through a stdio stream of its own; the descriptor
  // stays its owner's.
  explicit Bzip2Streams(int descriptor);
  ~Bzip2Streams() override;

 private:
  void step() override;
  void closeStream();
  bool atEnd();

  std::FILE* file_;
  BZFILE* stream_ = nullptr;
  int streams_ = 0;
  char unused_[BZ_MAX_UNUSED];
  int unusedCount_ = 0;
};

}  // namespace probe
