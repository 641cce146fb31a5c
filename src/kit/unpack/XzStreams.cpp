#include "kit/unpack/XzStreams.h"

#include <cstring>

#include "kit/unpack/UnpackFailure.h"

namespace probe {
namespace {

// xz writes out everything decoded before it reports a failure, so nothing
// is held back; the buffer is only the size of one step.
constexpr std::size_t stepSize = 1 << 16;

bool isXz(const PackedInput& input) {
  static constexpr unsigned char magic[6] = {0xfd, 0x37, 0x7a, 0x58, 0x5a, 0x00};
  return input.held() >= sizeof magic && std::memcmp(input.data(), magic, sizeof magic) == 0;
}

// As xz guesses a .lzma file, which has no magic: a 13-byte header whose
// properties decode, a dictionary of 2^n or 2^n + 2^(n-1) bytes, and a size
// either unknown or below 256 GiB.
bool isLzmaAlone(const PackedInput& input) {
  if (input.held() < 13) return false;
  lzma_filter filter = {LZMA_FILTER_LZMA1, nullptr};
  if (lzma_properties_decode(&filter, nullptr, input.data(), 5) != LZMA_OK) return false;
  const std::uint32_t dictionary = static_cast<lzma_options_lzma*>(filter.options)->dict_size;
  std::free(filter.options);
  if (dictionary != UINT32_MAX) {
    std::uint32_t d = dictionary - 1;
    d |= d >> 2;
    d |= d >> 3;
    d |= d >> 4;
    d |= d >> 8;
    d |= d >> 16;
    ++d;
    if (d != dictionary || dictionary == 0) return false;
  }
  std::uint64_t size = 0;
  for (int i = 0; i < 8; ++i) size |= std::uint64_t{input.data()[5 + i]} << (8 * i);
  return size == UINT64_MAX || size <= (std::uint64_t{1} << 38);
}

bool isLzip(const PackedInput& input) {
  return input.held() >= 4 && std::memcmp(input.data(), "LZIP", 4) == 0;
}

}  // namespace

XzStreams::XzStreams(PackedInput& input) : Unpacker(stepSize), input_(input) {}

void XzStreams::start() {
  // xz tells the format from its first read, which the files here fill.
  input_.fill(13);
  const std::uint32_t flags = LZMA_TELL_UNSUPPORTED_CHECK | LZMA_CONCATENATED;
  if (isXz(input_)) {
    stream_ = std::make_unique<LzmaStream>(LzmaStream::Format::xz, flags);
  } else if (isLzmaAlone(input_)) {
    stream_ = std::make_unique<LzmaStream>(LzmaStream::Format::lzmaAlone, 0);
  } else if (isLzip(input_)) {
    // An .lz file may have anything after its last member.
    stream_ = std::make_unique<LzmaStream>(LzmaStream::Format::lzip, flags);
    trailingAllowed_ = true;
  } else {
    throw UnpackFailure(1, LzmaStream::reasonOf(LZMA_FORMAT_ERROR));
  }
}

void XzStreams::step() {
  if (!stream_) return start();
  const bool finish = !input_.more();
  lzma_ret outcome = stream_->code(input_, staged_, finish);
  staged_.release();
  if (outcome == LZMA_OK) return;
  if (outcome == LZMA_UNSUPPORTED_CHECK) {
    // A warning: xz goes on, and ends with status 2.
    warning_ = LzmaStream::reasonOf(outcome);
    return;
  }
  if (outcome == LZMA_STREAM_END) {
    // A .lzma stream ends at its end marker: anything after it is damage.
    if (trailingAllowed_ || !input_.more()) {
      if (!warning_.empty()) throw UnpackFailure(2, warning_);
      return end();
    }
    outcome = LZMA_DATA_ERROR;
  }
  throw UnpackFailure(1, LzmaStream::reasonOf(outcome));
}

}  // namespace probe
