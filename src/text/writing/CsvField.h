#pragma once

#include <string>
#include <string_view>

namespace probe {

// A field of a CSV file as RFC 4180 has it: as it stands, or in double
// quotes, with each quote doubled, when it holds a comma, a quote, a CR or
// an LF; so any log name comes back whole from a CSV reader.
std::string csvField(std::string_view text);

// The end of every record: CR LF.
inline constexpr std::string_view csvRecordEnd = "\r\n";

// A record of a CSV file: its fields (texts) as csvField writes them,
// between commas, and the record's end.
template <typename Fields>
std::string csvRecord(const Fields& fields) {
  std::string record;
  bool first = true;
  for (const auto& field : fields) {
    if (!first) record += ',';
    first = false;
    record += csvField(field);
  }
  record += csvRecordEnd;
  return record;
}

}  // namespace probe
