#pragma once

#include <cstddef>
#include <memory>

namespace probe {

// Decompressed bytes on their way out, in a buffer of fixed size. Each
// compressor's command writes its output in its own pieces and loses the
// piece it is working on when the data turns out damaged; so a decompressor
// adds bytes here, releases them when its command would have written them,
// and drops what it holds on a failure. Only released bytes are given out.
class StagedOutput {
 public:
  explicit StagedOutput(std::size_t size);

  // Where the next decompressed bytes go, and how many fit.
  unsigned char* space() { return buffer_.get() + filled_; }
  std::size_t room() const { return size_ - filled_; }
  void added(std::size_t count) { filled_ += count; }
  // Bytes added and not yet released.
  std::size_t held() const { return filled_ - released_; }

  void release() { released_ = filled_; }
  void dropHeld() { filled_ = released_; }

  // Copies out released bytes, as many as fit; once all that was added has
  // been given out the buffer is empty again.
  std::size_t give(char* into, std::size_t room);

 private:
  std::size_t size_;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t given_ = 0;
  std::size_t released_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace probe
