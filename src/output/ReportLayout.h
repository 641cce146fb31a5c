#pragma once

#include <cstddef>
#include <string_view>

#include "output/ReportPhrases.h"

namespace probe::reportLayout {

// The layouts of the report's fixed-column lines that the kit reads back by
// their columns. Each layout string is parsed once for the writer (Layouts);
// the reader takes its fields' widths and places from here, and the checks
// below hold them to the string when the program is compiled, as plotLine's
// are: a layout changed without its widths does not compile.

// "(a,i4,a)": a switch's number after its lead, four columns ("****" when
// wider); the plot script numbers its blocks with it too.
inline constexpr std::string_view numbered = "(a,i4,a)";
inline constexpr std::size_t numberWidth = 4;
static_assert(numbered.substr(3, 2) == "i4" && numberWidth == 4);

// "(a,f11.3,a,f6.2)": the switch time after its phrase, then the phrase of
// the commanded step and the step.
inline constexpr std::string_view switchTime = "(a,f11.3,a,f6.2)";
inline constexpr std::size_t timeWidth = 11;
inline constexpr std::size_t stepWidth = 6;
static_assert(switchTime.substr(3, 5) == "f11.3" && timeWidth == 11);
static_assert(switchTime.substr(11, 4) == "f6.2" && stepWidth == 6);
inline constexpr std::size_t timeAt = reportPhrases::switchTime.size();
inline constexpr std::size_t stepAt = timeAt + timeWidth + reportPhrases::stepDistance.size();
inline constexpr std::size_t switchTimeLength = stepAt + stepWidth;

// "(1x,a,' (',f9.2,' , ',f6.2,' )')": the summary's mean azimuth and
// elevation after their phrase.
inline constexpr std::string_view meanPosition = "(1x,a,' (',f9.2,' , ',f6.2,' )')";
inline constexpr std::string_view meanOpen = " (";
inline constexpr std::string_view meanBetween = " , ";
inline constexpr std::string_view meanClose = " )";
inline constexpr std::size_t meanAzimuthWidth = 9;
inline constexpr std::size_t meanElevationWidth = 6;
static_assert(meanPosition.substr(1, 2) == "1x" && meanPosition.substr(7, 2) == meanOpen);
static_assert(meanPosition.substr(11, 4) == "f9.2" && meanAzimuthWidth == 9);
static_assert(meanPosition.substr(17, 3) == meanBetween);
static_assert(meanPosition.substr(22, 4) == "f6.2" && meanElevationWidth == 6);
static_assert(meanPosition.substr(28, 2) == meanClose);
inline constexpr std::size_t meanAzimuthAt =
    1 + reportPhrases::meanPosition.size() + meanOpen.size();
inline constexpr std::size_t meanElevationAt =
    meanAzimuthAt + meanAzimuthWidth + meanBetween.size();
inline constexpr std::size_t meanPositionLength =
    meanElevationAt + meanElevationWidth + meanClose.size();

}  // namespace probe::reportLayout
