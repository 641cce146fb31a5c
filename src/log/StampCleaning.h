#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace probe {

// Normalises the time stamp at the head of a position record, so that the
// record starts "hh mm ss.sss" followed by its values:
// - a date-and-time stamp (character 11 is "T") loses its first eleven
//   characters, and character 24 when it still belongs to the seconds (no
//   blank, tab, comma or slash among characters 18 to 24: a fourth decimal or
//   a zone letter);
// - the two separators of hh:mm:ss become blanks.
// Positions count from 1; a line shorter than a position reads as blanks there.
void clean(std::string_view line, std::string& record);

// The cleaning looks at no character past character 24 and keeps every one
// after it as it is: of a line at least this long, clean() of its first
// stampExtent characters followed by the rest is clean() of the line.
inline constexpr std::size_t stampExtent = 24;

}  // namespace probe
