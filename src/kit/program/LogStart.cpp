#include "kit/program/LogStart.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/program/LogFeed.h"
#include "kit/unpack/UnpackedStream.h"
#include "log/PositionRecordReader.h"
#include "text/files/CommandError.h"
#include "text/files/Files.h"
#include "text/files/LineInput.h"
#include "text/files/WriteAll.h"

namespace probe {
namespace {

// The unit the log is read on, named in no message: the reader throws.
constexpr int logUnit = 11;

// How much of a compressed log is unpacked first: its header and first
// record, unless junk comes before it. It fits a pipe's buffer, so no thread
// has to write it.
constexpr std::size_t firstBytes = 16 * 1024;

LogStart startIn(LineInput& input) {
  std::string_view header;
  for (int line = 0; line < 2; ++line) {
    if (input.nextLine(header) != LineInput::Next::line) return {};
  }
  PositionRecordReader records(input);
  PositionRecord reference;
  if (records.readReference(reference) != RecordRead::record) return {};
  return {records.referenceStart(), reference.timeOfDay};
}

// The start in the log's first bytes, as whole lines; none when they hold no
// readable record, and the log goes on after them.
std::optional<LogStart> startInFirstBytes(const std::filesystem::path& log,
                                          Compression compression) {
  UnpackedStream stream(log, compression);
  std::string bytes(firstBytes, '\0');
  std::size_t count = 0;
  bool ended = false;
  while (count < bytes.size() && !ended) {
    const std::size_t read = stream.read(bytes.data() + count, bytes.size() - count);
    count += read;
    ended = read == 0;
  }
  bytes.resize(count);
  // A line cut at the end of what was unpacked is no line yet.
  if (!ended) bytes.resize(bytes.rfind('\n') == std::string::npos ? 0 : bytes.rfind('\n') + 1);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    throw CommandError(std::string("a pipe for the log: ") + std::strerror(errno));
  }
  std::string_view rest = bytes;
  writeAll(ends[1], rest);
  ::close(ends[1]);
  LogStart start;
  {
    const std::unique_ptr<LineInput> input =
        openForReading("/dev/fd/" + std::to_string(ends[0]), logUnit, OnFailure::throwError);
    ::close(ends[0]);
    start = startIn(*input);
  }
  if (start.timeOfDay || ended) return start;
  return std::nullopt;
}

}  // namespace

LogStart logStartOf(const std::filesystem::path& log, Compression compression) {
  if (compression == Compression::none) {
    return startIn(*openForReading(log.string(), logUnit, OnFailure::throwError));
  }
  if (std::optional<LogStart> start = startInFirstBytes(log, compression)) return *start;
  // Junk before the first record: the log is read on until it, and the feed
  // stops as soon as its reader closes its end.
  LogFeed feed(log, compression);
  const std::unique_ptr<LineInput> input =
      openForReading("/dev/fd/" + std::to_string(feed.readEnd()), logUnit, OnFailure::throwError);
  feed.closeReadEnd();
  return startIn(*input);
}

}  // namespace probe
