#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include "kit/unpack/Compression.h"
#include "kit/unpack/UnpackEnding.h"

namespace probe {

class PackedInput;
class Unpacker;

// The decompressed bytes of a file, pulled a piece at a time, in memory of
// fixed size whatever the file holds (a gigabyte of zeros packed into a
// kilobyte streams through like any log).
//
// The bytes are exactly those that the compression's own command writes on
// its standard output (`gzip -dc`, `xz -dc`, `zstd -dc`, `bzip2 -dc`), for a
// good file and for a damaged one, and the stream ends badly exactly when
// that command would end with a status other than 0, with its status and a
// one-line reason. Compression::none gives the file's bytes as they are.
//
// Where the libraries cannot follow the commands, the status still agrees
// and only the bytes may differ:
// - a gzip file cut inside its deflate data: gzip decodes the last code or
//   two with less look-ahead than ISA-L, so a byte or two fewer may come;
// - deflate data that breaks the format (a distance before the start):
//   gzip writes on with garbage until its checksum fails, ISA-L stops;
// - what gzip reads besides gzip (compress, pack, zip) and zstd besides
//   zstd, gzip and xz (lz4) is refused;
// - xz streams that need more than LzmaStream::memoryLimit are refused, as
//   zstd refuses frames whose window is over 128 MiB.
class UnpackedStream {
 public:
  // Opens the file; a file that cannot be opened throws CommandError.
  UnpackedStream(const std::filesystem::path& file, Compression compression);
  // Reads from the descriptor's current place; the descriptor stays the
  // caller's and must stay open while the stream is read.
  UnpackedStream(int descriptor, Compression compression);
  ~UnpackedStream();
  UnpackedStream(const UnpackedStream&) = delete;
  UnpackedStream& operator=(const UnpackedStream&) = delete;

  // Writes up to `room` (> 0) decompressed bytes into `into` and returns
  // how many; 0 once the stream has ended, well or badly.
  std::size_t read(char* into, std::size_t room);

  // How the stream ended: valid once read() has returned 0.
  const UnpackEnding& ending() const;

 private:
  void start(Compression compression);

  int ownDescriptor_ = -1;
  int descriptor_;
  std::unique_ptr<PackedInput> input_;
  std::unique_ptr<Unpacker> unpacker_;
};

}  // namespace probe
