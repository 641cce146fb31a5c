/*
 * Alternates between giving out staged bytes and decoding more, and turns a step's UnpackFailure
 * into the stream's ending.
 */
#include "kit/unpack/Unpacker.h"

#include "kit/unpack/UnpackFailure.h"

namespace probe {

std::size_t Unpacker::read(char* into, std::size_t room) {
  while (room > 0) {
    if (const std::size_t given = staged_.give(into, room); given > 0) return given;
    if (ended_) return 0;
    try {
      step();
    } catch (const UnpackFailure& failure) {
      staged_.dropHeld();
      // The loop goes round once more, so bytes released before the throw still go out.
      ended_ = true;
      ending_ = {failure.status(), failure.what()};
    }
  }
  return 0;
}

}  // namespace probe
