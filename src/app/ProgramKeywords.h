#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace probe {

// The words the program takes on its command line as settings. Each is
// known by its first characters, upper-cased: "plotting" asks for plotting
// as "plot" does. A word that is no number, no keyword and no existing file
// sets the antenna type: the compact type when it starts with one of
// compactTypeStarts, the main type otherwise. The kit checks the words it
// hands the program against this table too.
enum class Keyword : unsigned char { plot, allSwitches, oddOnly, evenOnly, noPlot, bothParities };

struct KeywordStart {
  std::string_view start;
  Keyword keyword;
};

// In the order they are tested: the first that matches counts.
inline constexpr std::array<KeywordStart, 6> keywordStarts{{
    {"PLOT", Keyword::plot},
    {"ALL", Keyword::allSwitches},
    {"ODD", Keyword::oddOnly},
    {"EVEN", Keyword::evenOnly},
    {"NOPLOT", Keyword::noPlot},
    {"BOTH", Keyword::bothParities},
}};

inline constexpr std::array<std::string_view, 2> compactTypeStarts{"OBX", "PM"};

// The keyword an upper-cased word starts with; none for any other word.
std::optional<Keyword> keywordOf(std::string_view upperCasedWord);

// Whether an upper-cased word that is no keyword names the compact type.
bool namesCompactType(std::string_view upperCasedWord);

}  // namespace probe
