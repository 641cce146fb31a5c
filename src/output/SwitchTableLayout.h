#pragma once

#include <cstddef>
#include <string_view>

#include "analysis/SettlingLimits.h"

namespace probe::switchTableLayout {

// The layout of "switch.failures", which SwitchTable writes and the kit
// reads back: a header, then one row per fully measured switch.
inline constexpr std::string_view header = "Switch#    3\"peak test Pass?   0.6\"rms test Pass?";
static_assert(header.substr(11, limits::peakText.size()) == limits::peakText);
static_assert(header.substr(31, limits::rmsText.size()) == limits::rmsText);

// A row: the switch number, 14 blanks, the peak test's verdict, 18 blanks,
// the RMS test's verdict.
inline constexpr std::string_view row = "(i4,14x,a3,18x,a3)";
inline constexpr std::string_view passed = "y  ";
inline constexpr std::string_view failed = "NO ";
inline constexpr std::size_t numberWidth = 4;
inline constexpr std::size_t peakAt = 18;
inline constexpr std::size_t rmsAt = 39;
inline constexpr std::size_t verdictWidth = 3;
inline constexpr std::size_t rowLength = rmsAt + verdictWidth;

}  // namespace probe::switchTableLayout
