/*
 * Gives one reading interface over plain and compressed files. The constructors settle which
 * descriptor to read, start() picks the decompressor, and read() and ending() pass straight to it.
 * Except for bzip2, the bytes go from the descriptor through a PackedInput into the decompressor.
 */
#include "kit/unpack/UnpackedStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/unpack/Bzip2Streams.h"
#include "kit/unpack/GzipMembers.h"
#include "kit/unpack/PackedInput.h"
#include "kit/unpack/Unpacker.h"
#include "kit/unpack/XzStreams.h"
#include "kit/unpack/ZstdFrames.h"
#include "text/files/CommandError.h"

namespace probe {
namespace {

// A plain file's bytes, as they are.
class PlainBytes : public Unpacker {
 public:
  explicit PlainBytes(PackedInput& input) : Unpacker(PackedInput::capacity), input_(input) {}

 private:
  // Passes on what the input holds, reading only when it is empty, and releases it at once,
  // because plain bytes have no check that could fail later.
  void step() override {
    if (!input_.more()) return end();
    const std::size_t count = std::min(input_.held(), staged_.room());
    std::memcpy(staged_.space(), input_.data(), count);
    input_.consume(count);
    staged_.added(count);
    staged_.release();
  }

  PackedInput& input_;
};

}  // namespace

UnpackedStream::UnpackedStream(const std::filesystem::path& file, Compression compression)
    : ownDescriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), descriptor_(ownDescriptor_) {
  if (ownDescriptor_ < 0) throw CommandError(file.string() + ": " + std::strerror(errno));
  start(compression);
}

UnpackedStream::UnpackedStream(int descriptor, Compression compression) : descriptor_(descriptor) {
  start(compression);
}

UnpackedStream::~UnpackedStream() {
  // The decompressor goes first, as it reads through the descriptor that is closed next.
  unpacker_.reset();
  if (ownDescriptor_ >= 0) ::close(ownDescriptor_);
}

void UnpackedStream::start(Compression compression) {
  // libbz2 reads through a stdio stream with its own buffer, so no PackedInput is made; two
  // buffers on one descriptor would each take bytes the other needs.
  if (compression == Compression::bzip2) {
    unpacker_ = std::make_unique<Bzip2Streams>(descriptor_);
    return;
  }
  input_ = std::make_unique<PackedInput>(descriptor_);
  switch (compression) {
    case Compression::none:
      unpacker_ = std::make_unique<PlainBytes>(*input_);
      break;
    case Compression::gzip:
      unpacker_ = std::make_unique<GzipMembers>(*input_);
      break;
    case Compression::xz:
      unpacker_ = std::make_unique<XzStreams>(*input_);
      break;
    case Compression::zstd:
      unpacker_ = std::make_unique<ZstdFrames>(*input_);
      break;
    // Already handled above; the case only completes the switch over the enum.
    case Compression::bzip2:
      break;
  }
}

std::size_t UnpackedStream::read(char* into, std::size_t room) {
  return unpacker_->read(into, room);
}

const UnpackEnding& UnpackedStream::ending() const { return unpacker_->ending(); }

}  // namespace probe
