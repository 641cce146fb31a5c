#include "kit/unpack/ZstdFrames.h"

// ZSTD_isFrame, which tells zstd's frames (legacy ones too) as zstd tells them, is
// among the functions that the shared library exports but marks as advanced.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

#include <algorithm>

#include "kit/unpack/UnpackFailure.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

constexpr std::uint32_t lz4Magic = 0x184d2204;

std::uint32_t littleEndian32(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

ZstdFrames::ZstdFrames(PackedInput& input)
    : Unpacker(ZSTD_DStreamOutSize()), input_(input), context_(ZSTD_createDCtx()), gzip_(input) {
  if (context_ == nullptr) throw CommandError("zstd: cannot allocate its decoder");
}

ZstdFrames::~ZstdFrames() { ZSTD_freeDCtx(context_); }

void ZstdFrames::step() {
  switch (stage_) {
    case Stage::between:
      return startFrame();
    case Stage::zstd:
      return decodeZstd();
    case Stage::gzip:
      if (gzip_.inflate(staged_)) stage_ = Stage::between;
      return;
    case Stage::lzma:
      return decodeLzma();
  }
}

std::size_t ZstdFrames::load(std::size_t wanted) {
  // zstd reads its input in pieces of a block and a block header, and hands
  // the decoder all it has read: what a call decodes, and so what a call
  // that fails loses, depends on where those pieces end. The gzip and xz
  // members between frames are read without this account.
  const std::size_t piece = ZSTD_DStreamInSize();
  loadedEnd_ = std::max(loadedEnd_, input_.offset());
  std::size_t loaded = 0;
  while (loadedEnd_ - input_.offset() < wanted) {
    const std::uint64_t target = loadedEnd_ + piece;
    input_.fill(static_cast<std::size_t>(target - input_.offset()));
    const std::uint64_t next = std::min(target, input_.offset() + input_.held());
    if (next == loadedEnd_) break;
    loaded += static_cast<std::size_t>(next - loadedEnd_);
    loadedEnd_ = next;
  }
  return loaded;
}

void ZstdFrames::startFrame() {
  load(4);
  if (input_.held() == 0) {
    if (!readSomething_) throw UnpackFailure(1, "unexpected end of file");
    return end();
  }
  readSomething_ = true;
  if (input_.held() < 4) throw UnpackFailure(1, "unknown header");
  const unsigned char* start = input_.data();
  if (ZSTD_isFrame(start, input_.held())) {
    ZSTD_DCtx_reset(context_, ZSTD_reset_session_only);
    load(ZSTD_FRAMEHEADERSIZE_MAX);
    stage_ = Stage::zstd;
  } else if (start[0] == 0x1f && start[1] == 0x8b) {
    input_.consume(2);
    gzip_.start(0x1f, 0x8b);
    stage_ = Stage::gzip;
  } else if ((start[0] == 0xfd && start[1] == 0x37) || (start[0] == 0x5d && start[1] == 0x00)) {
    // One stream at a time: what follows it is a frame again.
    lzma_ = std::make_unique<LzmaStream>(
        start[0] == 0xfd ? LzmaStream::Format::xz : LzmaStream::Format::lzmaAlone, 0);
    stage_ = Stage::lzma;
  } else if (littleEndian32(start) == lz4Magic) {
    throw UnpackFailure(1, "lz4 frames are not read here");
  } else {
    throw UnpackFailure(1, "unsupported format");
  }
}

void ZstdFrames::decodeZstd() {
  loadedEnd_ = std::max(loadedEnd_, input_.offset());
  const auto loaded = static_cast<std::size_t>(loadedEnd_ - input_.offset());
  ZSTD_inBuffer in{input_.data(), std::min(input_.held(), loaded), 0};
  ZSTD_outBuffer out{staged_.space(), staged_.room(), 0};
  const std::size_t hint = ZSTD_decompressStream(context_, &out, &in);
  input_.consume(in.pos);
  if (ZSTD_isError(hint)) throw UnpackFailure(1, ZSTD_getErrorName(hint));
  staged_.added(out.pos);
  staged_.release();
  if (hint == 0) {
    stage_ = Stage::between;
    return;
  }
  // zstd reads on for the next piece the decoder asks for, and stops when
  // the file has no more.
  const std::size_t wanted = std::min(hint, ZSTD_DStreamInSize());
  if (loadedEnd_ - input_.offset() < wanted && load(wanted) == 0) {
    throw UnpackFailure(1, "premature end");
  }
}

void ZstdFrames::decodeLzma() {
  const lzma_ret outcome = lzma_->code(input_, staged_, !input_.more());
  if (outcome == LZMA_BUF_ERROR) throw UnpackFailure(1, "premature lzma end");
  if (outcome != LZMA_OK && outcome != LZMA_STREAM_END) {
    throw UnpackFailure(1, LzmaStream::reasonOf(outcome));
  }
  staged_.release();
  if (outcome == LZMA_STREAM_END) {
    lzma_.reset();
    stage_ = Stage::between;
  }
}

}  // namespace probe
