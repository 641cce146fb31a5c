#include "kit/program/LogStart.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/program/LogFeed.h"
#include "log/PositionRecordReader.h"
#include "text/files/Files.h"
#include "text/files/LineInput.h"

namespace probe {
namespace {

// The unit the log is read on, named in no message: the reader throws.
constexpr int logUnit = 11;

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

}  // namespace

LogStart logStartOf(const std::filesystem::path& log, Compression compression) {
  if (compression == Compression::none) {
    return startIn(*openForReading(log.string(), logUnit, OnFailure::throwError));
  }
  // The feed stops as soon as its reader closes its end: only the log's
  // first records are ever unpacked.
  LogFeed feed(log, compression);
  const std::unique_ptr<LineInput> input =
      openForReading("/dev/fd/" + std::to_string(feed.readEnd()), logUnit, OnFailure::throwError);
  feed.closeReadEnd();
  return startIn(*input);
}

}  // namespace probe
