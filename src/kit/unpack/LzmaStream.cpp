/*
 * Wraps one liblzma decoder, from choosing it by format to freeing it. code() moves bytes from the
 * packed input to the staged output and hands back liblzma's outcome as it is; filling the input,
 * releasing the output and judging the outcome are left to the caller, who can word a failure with
 * reasonOf().
 */
#include "kit/unpack/LzmaStream.h"

#include "kit/unpack/UnpackFailure.h"

namespace probe {

LzmaStream::LzmaStream(Format format, std::uint32_t flags) {
  // Stays an error if no case matches, so an unknown format is refused.
  lzma_ret started = LZMA_PROG_ERROR;
  switch (format) {
    case Format::xz:
      started = lzma_stream_decoder(&stream_, memoryLimit, flags);
      break;
    case Format::lzmaAlone:
      // The decoder for this format takes no flags, so `flags` has no effect here.
      started = lzma_alone_decoder(&stream_, memoryLimit);
      break;
    case Format::lzip:
      started = lzma_lzip_decoder(&stream_, memoryLimit, flags);
      break;
  }
  if (started != LZMA_OK) throw UnpackFailure(1, reasonOf(started));
}

LzmaStream::~LzmaStream() { lzma_end(&stream_); }

lzma_ret LzmaStream::code(PackedInput& input, StagedOutput& staged, bool finish) {
  stream_.next_in = input.data();
  stream_.avail_in = input.held();
  stream_.next_out = staged.space();
  stream_.avail_out = staged.room();
  const lzma_ret outcome = lzma_code(&stream_, finish ? LZMA_FINISH : LZMA_RUN);
  input.consume(input.held() - stream_.avail_in);
  // The argument is worked out from room() before added() changes it.
  staged.added(staged.room() - stream_.avail_out);
  return outcome;
}

std::string LzmaStream::reasonOf(lzma_ret outcome) {
  switch (outcome) {
    case LZMA_MEM_ERROR:
      return "Cannot allocate memory";
    case LZMA_MEMLIMIT_ERROR:
      // The shift turns bytes into MiB, so the message says 256 MiB.
      return "Memory usage limit reached (" + std::to_string(memoryLimit >> 20) + " MiB)";
    case LZMA_FORMAT_ERROR:
      return "File format not recognized";
    case LZMA_OPTIONS_ERROR:
      return "Unsupported options";
    case LZMA_DATA_ERROR:
      return "Compressed data is corrupt";
    case LZMA_BUF_ERROR:
      return "Unexpected end of input";
    case LZMA_UNSUPPORTED_CHECK:
      return "Unsupported type of integrity check; not verifying file integrity";
    default:
      return "Internal error (bug)";
  }
}

}  // namespace probe
