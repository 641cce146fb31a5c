#pragma once

#include <string>
#include <string_view>

namespace probe {

// A field of a CSV file as RFC 4180 has it: as it stands, or in double
// quotes, with each quote doubled, when it holds a comma, a quote, a CR or
// an LF; so any log name comes back whole from a CSV reader.
std::string csvField(std::string_view text);

}  // namespace probe
