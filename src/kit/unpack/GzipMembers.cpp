#include "kit/unpack/GzipMembers.h"

#include "kit/unpack/UnpackFailure.h"

namespace probe {
namespace {

// gzip writes its output a window at a time, and loses the window it is
// filling when the data turns out damaged.
constexpr std::size_t gzipWindow = 1 << 15;

bool isGzipMagic(int magic0, int magic1) {
  // The second is the magic of gzip's early versions, still read.
  return magic0 == 0x1f && (magic1 == 0x8b || magic1 == 0x9e);
}

}  // namespace

GzipMembers::GzipMembers(PackedInput& input)
    : Unpacker(gzipWindow), input_(input), member_(input) {}

void GzipMembers::step() {
  if (inMember_) {
    inMember_ = !member_.inflate(staged_);
    return;
  }
  if (!first_ && !input_.more()) return end();
  startMember();
}

void GzipMembers::startMember() {
  const int magic0 = input_.next();
  if (magic0 < 0) throw UnpackFailure(1, "unexpected end of file");
  // After a zero byte gzip may meet the end of the file: that is padding.
  const int magic1 = input_.next();
  if (magic1 < 0 && magic0 != 0) throw UnpackFailure(1, "unexpected end of file");
  if (isGzipMagic(magic0, magic1)) {
    member_.start(static_cast<unsigned char>(magic0), static_cast<unsigned char>(magic1));
    inMember_ = true;
    first_ = false;
    return;
  }
  if (first_) throw UnpackFailure(1, "not in gzip format");
  if (magic0 == 0) {
    // Zero bytes to the end, as a tape's or a disk's padding, are ignored.
    int byte = magic1;
    while (byte == 0) byte = input_.next();
    if (byte < 0) return end();
  }
  throw UnpackFailure(2, "decompression OK, trailing garbage ignored");
}

}  // namespace probe
