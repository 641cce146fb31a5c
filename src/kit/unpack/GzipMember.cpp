/*
 * Decodes one gzip member in three stages: start() parses the header, inflate() runs ISA-L over
 * the deflate data, and checkTrailer() compares the stored CRC and length with what was produced.
 * start() must come first for each member, since it resets the decoder state that the others
 * share. inflate() is then called until it returns true, with the staged output emptied in between
 * whenever it fills.
 */
#include "kit/unpack/GzipMember.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <cstdio>
#include <string>

#include "kit/unpack/UnpackFailure.h"

namespace probe {
namespace {

// The header's flags, as gzip names them.
constexpr unsigned headerCrc = 0x02;
constexpr unsigned extraField = 0x04;
constexpr unsigned originalName = 0x08;
constexpr unsigned comment = 0x10;
constexpr unsigned encrypted = 0x20;
constexpr unsigned reserved = 0xc0;
constexpr int deflated = 8;

[[noreturn]] void endedEarly() { throw UnpackFailure(1, "unexpected end of file"); }

// Pads with zeros to `digits` places after the prefix: hex(5, 4) gives "0x0005".
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x", digits, value);
  return text;
}

}  // namespace

GzipMember::GzipMember(PackedInput& input) : input_(input), state_(new inflate_state) {}

// Defined here because the header only forward-declares inflate_state, and unique_ptr needs the
// complete type to delete it.
GzipMember::~GzipMember() = default;

// Turns the end of the file into a failure, so the callers can use the result as a byte without
// checking it.
int GzipMember::nextByte() {
  const int byte = input_.next();
  if (byte < 0) endedEarly();
  return byte;
}

void GzipMember::start(unsigned char magic0, unsigned char magic1) {
  // gzip checks the header's own CRC over every byte of it, when it has one.
  unsigned char taken[1];
  std::uint32_t crc = 0;
  auto take = [&] {
    taken[0] = static_cast<unsigned char>(nextByte());
    crc = crc32_gzip_refl(crc, taken, 1);
    return taken[0];
  };
  const unsigned char magic[2] = {magic0, magic1};
  // The caller has already taken the magic bytes, but they count in the header's CRC and must go
  // in before the others.
  crc = crc32_gzip_refl(crc, magic, 2);
  const int method = take();
  if (method != deflated) {
    throw UnpackFailure(1, "unknown method " + std::to_string(method) + " -- not supported");
  }
  const unsigned flags = take();
  if ((flags & encrypted) != 0) throw UnpackFailure(1, "encrypted -- not supported");
  if ((flags & reserved) != 0) {
    throw UnpackFailure(1, "has flags " + hex(flags, 2) + " -- not supported");
  }
  for (int i = 0; i < 6; ++i) take();  // time stamp, extra flags, system
  if ((flags & extraField) != 0) {
    // The length is stored low byte first: bytes 0x02 and 0x01 mean 0x0102, so 258 bytes are
    // skipped. They still go through take() to be counted in the CRC.
    unsigned length = take();
    length |= unsigned{take()} << 8;
    while (length-- > 0) take();
  }
  if ((flags & originalName) != 0) {
    // Skips the name together with the zero byte that ends it; if the file ends first, nextByte()
    // throws.
    while (take() != 0) {
    }
  }
  if ((flags & comment) != 0) {
    while (take() != 0) {
    }
  }
  if ((flags & headerCrc) != 0) {
    // The header stores only the low 16 bits of the CRC. The two stored bytes are not part of what
    // it covers, so they are read with nextByte().
    const unsigned computed = crc & 0xffff;
    unsigned stored = static_cast<unsigned>(nextByte());
    stored |= static_cast<unsigned>(nextByte()) << 8;
    if (stored != computed) {
      throw UnpackFailure(
          1, "header checksum " + hex(stored, 4) + " != computed checksum " + hex(computed, 4));
    }
  }
  isal_inflate_init(state_.get());
  // Set after isal_inflate_init(), which resets the state. The header is already read and
  // checkTrailer() reads the trailer, so ISA-L gets bare deflate data and only keeps the running
  // CRC.
  state_->crc_flag = ISAL_GZIP_NO_HDR;
  dataEnded_ = false;
}

bool GzipMember::inflate(StagedOutput& staged) {
  while (!dataEnded_ && staged.room() > 0) {
    // At the end of the file ISA-L may still hold decoded bytes, which come
    // out with calls that give it nothing more.
    const bool more = input_.more();
    inflate_state& state = *state_;
    state.next_in = const_cast<std::uint8_t*>(input_.data());
    state.avail_in = static_cast<std::uint32_t>(input_.held());
    state.next_out = staged.space();
    state.avail_out = static_cast<std::uint32_t>(staged.room());
    const int status = isal_inflate(&state);
    // ISA-L lowers avail_in by what it used: with 1000 bytes held and 200 left over, 800 are
    // consumed.
    input_.consume(input_.held() - state.avail_in);
    // Computed before added(), which shrinks room().
    const std::size_t produced = staged.room() - state.avail_out;
    staged.added(produced);
    if (status < 0) throw UnpackFailure(1, "invalid compressed data--format violated");
    dataEnded_ = state.block_state == ISAL_BLOCK_FINISH;
    if (!more && !dataEnded_ && produced == 0) {
      // gzip writes out what it has before it reports the early end.
      staged.release();
      endedEarly();
    }
  }
  // The loop stops at the data's end or when the buffer is full. In the second case false asks the
  // caller to come back once there is room.
  staged.release();
  if (!dataEnded_) return false;
  checkTrailer();
  return true;
}

void GzipMember::checkTrailer() {
  // ISA-L reads ahead into its bit buffer: the whole bytes left there after
  // the data's last byte begin the trailer.
  std::uint64_t readAhead = state_->read_in >> (state_->read_in_length % 8);
  int readAheadBytes = state_->read_in_length / 8;
  auto trailerByte = [&]() -> std::uint32_t {
    if (readAheadBytes == 0) return static_cast<std::uint32_t>(nextByte());
    const std::uint32_t byte = readAhead & 0xff;
    readAhead >>= 8;
    --readAheadBytes;
    return byte;
  };
  std::uint32_t crc = 0, length = 0;
  // Both numbers are stored low byte first: 78 56 34 12 in hex reads as 0x12345678.
  for (int i = 0; i < 4; ++i) crc |= trailerByte() << (8 * i);
  for (int i = 0; i < 4; ++i) length |= trailerByte() << (8 * i);
  const bool crcWrong = crc != state_->crc;
  // The trailer keeps the length modulo 2^32, so 5 GiB of output is stored as 1 GiB.
  const bool lengthWrong = length != static_cast<std::uint32_t>(state_->total_out);
  if (crcWrong && lengthWrong) {
    throw UnpackFailure(1, "invalid compressed data--crc error, and length error");
  }
  if (crcWrong) throw UnpackFailure(1, "invalid compressed data--crc error");
  if (lengthWrong) throw UnpackFailure(1, "invalid compressed data--length error");
}

}  // namespace probe
