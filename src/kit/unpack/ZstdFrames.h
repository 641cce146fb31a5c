#pragma once

#include <memory>

#include "kit/unpack/GzipMember.h"
#include "kit/unpack/LzmaStream.h"
#include "kit/unpack/PackedInput.h"
#include "kit/unpack/Unpacker.h"

struct ZSTD_DCtx_s;

namespace probe {

// What `zstd -dc` writes: every frame in turn, zstd's own and skippable ones,
// and, as zstd reads them too, gzip members and .xz or .lzma streams between
// them; anything else after a frame is an unsupported format. Each call of
// the decoder writes at most a block, and a call that fails loses its output.
class ZstdFrames : public Unpacker {
 public:
  explicit ZstdFrames(PackedInput& input);
  ~ZstdFrames() override;

 private:
  enum class Stage : unsigned char { between, zstd, gzip, lzma };

  void step() override;
  std::size_t load(std::size_t wanted);
  void startFrame();
  void decodeZstd();
  void decodeLzma();

  PackedInput& input_;
  ZSTD_DCtx_s* context_;
  GzipMember gzip_;
  std::unique_ptr<LzmaStream> lzma_;
  Stage stage_ = Stage::between;
  // Where zstd's own reading would have got to in the file.
  std::uint64_t loadedEnd_ = 0;
  bool readSomething_ = false;
};

}  // namespace probe
