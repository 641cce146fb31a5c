#pragma once

#include <memory>
#include <string>

#include "kit/unpack/LzmaStream.h"
#include "kit/unpack/PackedInput.h"
#include "kit/unpack/Unpacker.h"

namespace probe {

// What `xz -dc` writes: the format told from the first bytes as xz tells it
// (.xz, then .lzma, then .lz), every concatenated .xz stream with its
// padding, and everything decoded before a failure.
class XzStreams : public Unpacker {
 public:
  explicit XzStreams(PackedInput& input);

 private:
  void step() override;
  void start();

  PackedInput& input_;
  std::unique_ptr<LzmaStream> stream_;
  bool trailingAllowed_ = false;
  std::string warning_;
};

}  // namespace probe
