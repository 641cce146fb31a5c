/*
 * Decompresses a file of one or more bzip2 streams through libbz2's stdio interface. A step opens
 * a stream if none is open, then reads one piece into the staged output and releases it. When a
 * stream ends, the bytes libbz2 had read beyond it wait in unused_ until the next step opens a
 * stream with them.
 */
#include "kit/unpack/Bzip2Streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kit/unpack/UnpackFailure.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// bzip2 reads and writes its output this much at a time.
constexpr int piece = 5000;

[[noreturn]] void failWith(int error) {
  switch (error) {
    case BZ_DATA_ERROR:
      throw UnpackFailure(2, "data integrity (CRC) error in data");
    case BZ_UNEXPECTED_EOF:
      throw UnpackFailure(2, "compressed file ends unexpectedly");
    case BZ_MEM_ERROR:
      throw UnpackFailure(1, "couldn't allocate enough memory");
    case BZ_IO_ERROR:
      throw UnpackFailure(1, std::string("cannot read: ") + std::strerror(errno));
    default:
      throw UnpackFailure(3, "libbz2 error " + std::to_string(error));
  }
}

}  // namespace

// The FILE gets a duplicate of the descriptor, because the destructor's fclose closes whatever the
// FILE holds and the caller's descriptor must stay open.
Bzip2Streams::Bzip2Streams(int descriptor) : Unpacker(piece), file_(nullptr) {
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own >= 0) file_ = ::fdopen(own, "rb");
  if (file_ == nullptr) {
    if (own >= 0) ::close(own);
    throw CommandError(std::string("cannot read through stdio: ") + std::strerror(errno));
  }
}

Bzip2Streams::~Bzip2Streams() {
  closeStream();
  std::fclose(file_);
}

void Bzip2Streams::closeStream() {
  if (stream_ == nullptr) return;
  int ignored;
  BZ2_bzReadClose(&ignored, stream_);
  stream_ = nullptr;
}

bool Bzip2Streams::atEnd() {
  const int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

void Bzip2Streams::step() {
  int error = BZ_OK;
  if (stream_ == nullptr) {
    stream_ = BZ2_bzReadOpen(&error, file_, 0, 0, unused_, unusedCount_);
    if (stream_ == nullptr || error != BZ_OK) failWith(error);
    ++streams_;
  }
  const int got = BZ2_bzRead(&error, stream_, staged_.space(), piece);
  // streams_ counts the streams opened so far, this one included. A wrong magic at 1 means the
  // file never was bzip2, while at 2 or more a whole stream came before it.
  if (error == BZ_DATA_ERROR_MAGIC) {
    if (streams_ == 1) throw UnpackFailure(2, "not a bzip2 file");
    return end("trailing garbage after EOF ignored");
  }
  // The call that reports the stream's end can also deliver its last bytes, so both outcomes are
  // staged.
  if ((error == BZ_OK || error == BZ_STREAM_END) && got > 0) {
    staged_.added(static_cast<std::size_t>(got));
    staged_.release();
  }
  if (error == BZ_OK) return;
  if (error != BZ_STREAM_END) failWith(error);

  // The bytes read past this stream's end begin the next one.
  void* unused = nullptr;
  // The unused bytes lie in memory that belongs to the open stream, so they must be copied out
  // before closeStream() frees it.
  BZ2_bzReadGetUnused(&error, stream_, &unused, &unusedCount_);
  std::memcpy(unused_, unused, static_cast<std::size_t>(unusedCount_));
  closeStream();
  if (unusedCount_ == 0 && atEnd()) end();
}

}  // namespace probe
