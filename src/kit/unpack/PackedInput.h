#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace probe {

// The compressed bytes of a file, read through one buffer of fixed size
// whatever the file holds. The decompressors look at what it holds, ask for
// more and take what they have used. The descriptor stays its owner's.
class PackedInput {
 public:
  explicit PackedInput(int descriptor);

  // The most it holds: enough for the largest piece a decompressor reads
  // at once (zstd reads two blocks with their headers).
  static constexpr std::size_t capacity = std::size_t{1} << 19;

  // Reads until at least `wanted` bytes are held (at most `capacity`) or the
  // file has ended, and returns the number of bytes read. A refused read
  // throws UnpackFailure.
  std::size_t fill(std::size_t wanted);
  // Whether any byte is left, read if need be.
  bool more() { return held() > 0 || fill(1) > 0; }
  // The next byte, taken, or -1 at the end of the file.
  int next() {
    if (!more()) return -1;
    ++taken_;
    return buffer_[start_++];
  }

  const unsigned char* data() const { return buffer_.get() + start_; }
  std::size_t held() const { return end_ - start_; }
  void consume(std::size_t count) {
    start_ += count;
    taken_ += count;
  }
  // Where data() is in the file, counted from where reading began.
  std::uint64_t offset() const { return taken_; }

 private:
  int descriptor_;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::uint64_t taken_ = 0;
  bool ended_ = false;
};

}  // namespace probe
