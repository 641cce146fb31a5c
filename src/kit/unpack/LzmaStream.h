#pragma once

#include <lzma.h>

#include <cstdint>
#include <string>

#include "kit/unpack/PackedInput.h"
#include "kit/unpack/StagedOutput.h"

namespace probe {

// A liblzma decoder of one of the formats it reads, fed from the packed
// input and writing into the staged output.
class LzmaStream {
 public:
  enum class Format : unsigned char { xz, lzmaAlone, lzip };

  // The most memory a stream may need, as with xz --memlimit-decompress:
  // enough for every preset of xz (the largest needs 65 MiB), so that a
  // header asking for gigabytes is refused rather than allocated.
  static constexpr std::uint64_t memoryLimit = std::uint64_t{256} << 20;

  // `flags` as lzma_stream_decoder takes them; throws UnpackFailure when
  // liblzma refuses to start.
  LzmaStream(Format format, std::uint32_t flags);
  ~LzmaStream();
  LzmaStream(const LzmaStream&) = delete;
  LzmaStream& operator=(const LzmaStream&) = delete;

  // One call of lzma_code over what the input holds (finishing when the
  // file has ended), into the staged output's room.
  lzma_ret code(PackedInput& input, StagedOutput& staged, bool finish);

  // What xz says of an outcome of lzma_code.
  static std::string reasonOf(lzma_ret outcome);

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

}  // namespace probe
