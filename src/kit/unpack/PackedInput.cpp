/*
 * Refills one fixed buffer from a descriptor, keeping the unread bytes in one run from start_ to
 * end_.
 */
#include "kit/unpack/PackedInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kit/unpack/UnpackFailure.h"

namespace probe {

PackedInput::PackedInput(int descriptor)
    : descriptor_(descriptor), buffer_(new unsigned char[capacity]) {}

std::size_t PackedInput::fill(std::size_t wanted) {
  if (wanted > capacity) wanted = capacity;
  std::size_t read = 0;
  while (held() < wanted && !ended_) {
    // Moves the unread bytes to the front when `wanted` cannot fit behind start_. This also keeps
    // room after end_, since a read of zero bytes would pass for the end of the file. Pointers
    // taken from data() before are then stale.
    if (start_ > 0 && capacity - start_ < wanted) {
      std::memmove(buffer_.get(), data(), held());
      end_ -= start_;
      start_ = 0;
    }
    const ssize_t got = ::read(descriptor_, buffer_.get() + end_, capacity - end_);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw UnpackFailure(1, std::string("cannot read: ") + std::strerror(errno));
    }
    if (got == 0) ended_ = true;
    end_ += static_cast<std::size_t>(got);
    read += static_cast<std::size_t>(got);
  }
  return read;
}

}  // namespace probe
