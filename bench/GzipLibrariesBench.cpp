// Decompresses the gzip files named on the command line, all of them, with
// each library in turn, and prints the time each took: the median of the
// repetitions, which alternate the libraries' order so that a machine busy
// with other work slows them alike. Each streams from the file through fixed
// buffers, as the batch's worker would, except libdeflate, which decompresses
// only a whole buffer into a whole buffer (sized from the member's trailer).

#include <fcntl.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/unpack/UnpackedStream.h"

namespace {

// 131072 bytes: the block size of the file reads and the size of the fixed output buffers, so that
// the streaming ways work on equal terms.
constexpr std::size_t bufferSize = 1 << 17;

// The bytes decompressed, summed so that nothing can be left out.
struct Tally {
  std::size_t bytes = 0;
  unsigned char last = 0;
  void add(const unsigned char* data, std::size_t size) {
    bytes += size;
    if (size > 0) last ^= data[size - 1];
  }
};

// Owns the descriptor from the constructor, which throws if the file can't be opened, to the
// destructor.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
  }
  ~InputFile() { ::close(fd_); }
  // May return fewer bytes than there is room for; 0 means the end of the file, and a read error
  // throws.
  std::size_t read(unsigned char* into, std::size_t room) {
    const ssize_t got = ::read(fd_, into, room);
    if (got < 0) throw std::runtime_error(std::strerror(errno));
    return static_cast<std::size_t>(got);
  }
  std::vector<unsigned char> whole() {
    std::vector<unsigned char> all;
    unsigned char block[bufferSize];
    while (const std::size_t got = read(block, sizeof block))
      all.insert(all.end(), block, block + got);
    return all;
  }

 private:
  int fd_;
};

// Asks for more input only once inflate has used up the last block, because a call may also stop
// when the output is full and leave input over for the next one. The buffers are static so that
// only the first file pays for allocating them.
void withZlib(const std::string& path, Tally& tally) {
  static std::vector<unsigned char> in(bufferSize), out(bufferSize);
  InputFile file(path);
  z_stream stream{};
  // 15 is the largest window, 32 KB, and the added 16 makes zlib expect a gzip header and trailer
  // instead of its own.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) throw std::runtime_error("inflateInit2");
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (stream.avail_in == 0) {
      stream.avail_in = static_cast<uInt>(file.read(in.data(), in.size()));
      stream.next_in = in.data();
      if (stream.avail_in == 0) throw std::runtime_error(path + ": unexpected end of file");
    }
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error(path + ": zlib error");
    // avail_out is what inflate left unused, so the difference is what this call produced.
    tally.add(out.data(), out.size() - stream.avail_out);
  }
  inflateEnd(&stream);
}

// The same loop as withZlib's, with the decompressor's state kept static and reset for each file.
void withIsal(const std::string& path, Tally& tally) {
  static std::vector<unsigned char> in(bufferSize), out(bufferSize);
  static inflate_state state;
  InputFile file(path);
  isal_inflate_init(&state);
  // Must come after isal_inflate_init, which clears the flag; without it the gzip header would be
  // taken for deflate data.
  state.crc_flag = ISAL_GZIP;
  while (state.block_state != ISAL_BLOCK_FINISH) {
    if (state.avail_in == 0) {
      state.avail_in = static_cast<std::uint32_t>(file.read(in.data(), in.size()));
      state.next_in = in.data();
      if (state.avail_in == 0) throw std::runtime_error(path + ": unexpected end of file");
    }
    state.next_out = out.data();
    state.avail_out = static_cast<std::uint32_t>(out.size());
    // Only negative results are errors.
    if (isal_inflate(&state) < 0) throw std::runtime_error(path + ": ISA-L error");
    tally.add(out.data(), out.size() - state.avail_out);
  }
}

// Takes the whole file into memory first, then decompresses it in one call.
void withLibdeflate(const std::string& path, Tally& tally) {
  static libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  static std::vector<unsigned char> out;
  InputFile file(path);
  const std::vector<unsigned char> in = file.whole();
  // A gzip member has at least a 10-byte header and an 8-byte trailer; the check also keeps the
  // trailer indexes below within the data.
  if (in.size() < 18) throw std::runtime_error(path + ": too short");
  // The last four bytes hold the unpacked size modulo 2^32, lowest byte first: 00 00 02 00 gives 2
  // << 16 = 131072. The top byte is widened before its shift, since a value of 128 or more would
  // not fit an int.
  const std::size_t size = in[in.size() - 4] | in[in.size() - 3] << 8 | in[in.size() - 2] << 16 |
                           static_cast<std::size_t>(in[in.size() - 1]) << 24;
  // Only ever grows, so that memory is not filled anew for each file; the call below is therefore
  // given this file's size as its room, not the vector's.
  out.resize(std::max(out.size(), size));
  std::size_t written = 0;
  if (libdeflate_gzip_decompress(decompressor, in.data(), in.size(), out.data(), size, &written) !=
      LIBDEFLATE_SUCCESS) {
    throw std::runtime_error(path + ": libdeflate error");
  }
  tally.add(out.data(), written);
}

// A read of 0 ends the loop whatever the cause, so the stream's ending has to be asked whether the
// data was complete.
void withReader(const std::string& path, Tally& tally) {
  static std::vector<char> out(bufferSize);
  probe::UnpackedStream stream(path, probe::Compression::gzip);
  while (const std::size_t got = stream.read(out.data(), out.size())) {
    tally.add(reinterpret_cast<const unsigned char*>(out.data()), got);
  }
  if (!stream.ending().good()) throw std::runtime_error(path + ": " + stream.ending().reason);
}

// One library's entry: a time for each repetition, and the tally of the latest repetition only.
struct Way {
  const char* name;
  std::function<void(const std::string&, Tally&)> run;
  std::vector<double> seconds;
  Tally tally;
};

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    // A trailing --repeat with no number after it is taken as a file name. A value that isn't a
    // number becomes 0 and ends in the usage message.
    if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
      repeat = std::atoi(argv[++i]);
    } else {
      files.emplace_back(argv[i]);
    }
  }
  if (files.empty() || repeat < 1) {
    std::fprintf(stderr, "usage: gzip_libraries_bench [--repeat N] FILE.gz...\n");
    return 2;
  }
  std::vector<Way> ways = {
      {"zlib " ZLIB_VERSION " (inflate, streamed)", withZlib, {}, {}},
      {"ISA-L (isal_inflate, streamed)", withIsal, {}, {}},
      {"libdeflate " LIBDEFLATE_VERSION_STRING " (whole file)", withLibdeflate, {}, {}},
      {"kit/unpack's reader (streamed)", withReader, {}, {}}};

  try {
    // An untimed pass that brings the files into the page cache, so that the first way isn't
    // charged for the disk; an unreadable file also ends the run here.
    for (const std::string& file : files) InputFile(file).whole();
    for (int r = 0; r < repeat; ++r) {
      for (std::size_t k = 0; k < ways.size(); ++k) {
        // Each repetition starts one way further on: with four ways, r = 1 runs them in the order
        // 1, 2, 3, 0.
        Way& way = ways[(k + r) % ways.size()];
        // Starts afresh, so that the bytes are those of one pass over the files and can be divided
        // by one pass's time.
        way.tally = Tally();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : files) way.run(file, way.tally);
        way.seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gzip_libraries_bench: %s\n", e.what());
    return 1;
  }
  for (Way& way : ways) {
    std::sort(way.seconds.begin(), way.seconds.end());
    // Five runs give the third fastest; an even number gives the upper of the two middle ones. The
    // sort also means that the runs are printed from fastest to slowest.
    const double median = way.seconds[way.seconds.size() / 2];
    // The rate counts unpacked bytes, in millions per second. A median of 0.5 s over 1000 files
    // prints as 500 us per log.
    std::printf(
        "  %-40s median %6.3f s, %6.1f us per log, %7.1f MB/s out (%zu bytes; runs:", way.name,
        median, 1e6 * median / files.size(), way.tally.bytes / median / 1e6, way.tally.bytes);
    for (double s : way.seconds) std::printf(" %.3f", s);
    std::printf(")\n");
  }
  return 0;
}
