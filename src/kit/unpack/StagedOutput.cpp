/*
 * Copies released bytes out to the reader and rewinds the buffer once it is used up.
 */
#include "kit/unpack/StagedOutput.h"

#include <algorithm>
#include <cstring>

namespace probe {

StagedOutput::StagedOutput(std::size_t size) : size_(size), buffer_(new unsigned char[size]) {}

std::size_t StagedOutput::give(char* into, std::size_t room) {
  const std::size_t count = std::min(room, released_ - given_);
  std::memcpy(into, buffer_.get() + given_, count);
  given_ += count;
  // Held bytes keep given_ below filled_, so they are not overwritten.
  if (given_ == filled_) given_ = released_ = filled_ = 0;
  return count;
}

}  // namespace probe
