// The reader of compressed logs on arbitrary bytes: the first byte chooses
// the kind (plain, gzip, xz, zstd, bzip2), the rest is the file. Whatever the
// bytes, it ends, well or with a one-line reason, never crashes, and reads the
// same in pieces of any size (libFuzzer's memory limit holds it to its fixed
// buffers).

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "kit/unpack/UnpackedStream.h"

using namespace probe;

namespace {

struct Read {
  std::string bytes;
  UnpackEnding ending;
};

Read readAll(int descriptor, Compression compression, std::size_t piece) {
  ::lseek(descriptor, 0, SEEK_SET);
  UnpackedStream stream(descriptor, compression);
  std::vector<char> buffer(piece);
  Read read;
  while (const std::size_t got = stream.read(buffer.data(), buffer.size())) {
    // A bomb is cut short: only the start is compared.
    const std::size_t kept = std::size_t{1} << 22;
    read.bytes.append(buffer.data(), std::min(got, kept - read.bytes.size()));
  }
  read.ending = stream.ending();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const Compression kinds[] = {Compression::none, Compression::gzip, Compression::xz,
                                      Compression::zstd, Compression::bzip2};
  const Compression compression = kinds[data[0] % 5];
  const int descriptor = ::memfd_create("packed", MFD_CLOEXEC);
  FUZZ_CHECK(descriptor >= 0, "memfd_create failed");
  FUZZ_CHECK(::write(descriptor, data + 1, size - 1) == static_cast<ssize_t>(size - 1),
             "write failed");
  const Read whole = readAll(descriptor, compression, 1 << 16);
  const Read pieces = readAll(descriptor, compression, 1 + data[0] / 5 % 97);
  ::close(descriptor);
  FUZZ_CHECK(whole.bytes == pieces.bytes, "%zu bytes whole, %zu in pieces", whole.bytes.size(),
             pieces.bytes.size());
  FUZZ_CHECK(whole.ending.status == pieces.ending.status, "status %d whole, %d in pieces",
             whole.ending.status, pieces.ending.status);
  FUZZ_CHECK(whole.ending.reason == pieces.ending.reason, "%s / %s", whole.ending.reason.c_str(),
             pieces.ending.reason.c_str());
  FUZZ_CHECK(whole.ending.reason.find('\n') == std::string::npos, "%s",
             whole.ending.reason.c_str());
  FUZZ_CHECK(whole.ending.good() || !whole.ending.reason.empty(), "a failure without a reason");
  return 0;
}
