#pragma once

#include <string>

namespace probe {

// How the decompressed bytes of a file ended, told as the compressor's own
// command (`gzip -dc`, `xz -dc`, `zstd -dc`, `bzip2 -dc`) would have told it:
// its exit status, and one plain line on what went wrong. A good end may
// still carry a note: bzip2 warns of trailing garbage and ends with 0.
struct UnpackEnding {
  int status = 0;
  std::string reason;

  bool good() const { return status == 0; }
};

}  // namespace probe
