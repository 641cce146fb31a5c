#pragma once

#include "kit/unpack/GzipMember.h"
#include "kit/unpack/PackedInput.h"
#include "kit/unpack/Unpacker.h"

namespace probe {

// What `gzip -dc` writes: every gzip member in turn; after the last, zero
// bytes are ignored, and anything else is trailing garbage (exit status 2,
// all the members' bytes written).
class GzipMembers : public Unpacker {
 public:
  explicit GzipMembers(PackedInput& input);

 private:
  void step() override;
  void startMember();

  PackedInput& input_;
  GzipMember member_;
  bool inMember_ = false;
  bool first_ = true;
};

}  // namespace probe
