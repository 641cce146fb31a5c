#pragma once

#include <string_view>

#include "analysis/SettlingLimits.h"

namespace probe::reportPhrases {

// The fixed words of the report "<log>.pchk" and of the summary the console
// shows too, which AnalysisReport and SummaryWriter write and the kit reads
// back. A free-form line begins with a blank that these do not hold.

// The header.
inline constexpr std::string_view inputFile = "Input file:  ";
inline constexpr std::string_view antennaType = "Antena type: ";

// One block per switch.
inline constexpr std::string_view switchRule = "====================================== ";
inline constexpr std::string_view switchNumber = "#switch ";
inline constexpr std::string_view switchTime = "Switch time = ";
inline constexpr std::string_view stepDistance = "   Aprox. distance (deg)=";
inline constexpr std::string_view azimuth = "Azimuth =   ";
inline constexpr std::string_view elevation = "Elevation = ";
inline constexpr std::string_view azError = "Az position error after";
inline constexpr std::string_view elError = "EL position error after";
inline constexpr std::string_view totalError = "Total Position Error after";
inline constexpr std::string_view stayPutFailed = "3 arcsec test for 0.5 seconds failed :";
static_assert(stayPutFailed.substr(0, limits::peakText.size()) == limits::peakText);
static_assert(stayPutFailed.substr(18, limits::stayPutText.size()) == limits::stayPutText);
inline constexpr std::string_view stayPutTime =
    "time since switch when peak error <= 3.0 arcsec reached =";
static_assert(stayPutTime.substr(37, limits::peakDecimalText.size()) == limits::peakDecimalText);
inline constexpr std::string_view stayPutTimeEnd = " sec";
inline constexpr std::string_view azRms = "Az pos RMS for";
inline constexpr std::string_view elRms = "EL pos RMS for";
inline constexpr std::string_view totalRms = "Total position RMS for";

// The summary. The lines of its figures are laid out, with a blank of
// their own.
inline constexpr std::string_view summaryRule = "======================================";
inline constexpr std::string_view summaryHeading = "Summary results:";
inline constexpr std::string_view thereAre = "There are";
inline constexpr std::string_view switchesInTotal = " ON and OFF source switch positions in total.";
inline constexpr std::string_view only = "Only ";
inline constexpr std::string_view considered = " positions have been considered.";
inline constexpr std::string_view meanPosition = "(Az,El) =";
inline constexpr std::string_view settleError = " Total position error after";
inline constexpr std::string_view windowRms = " Total position RMS for";
inline constexpr std::string_view simpleAverage = "Simple average:";
inline constexpr std::string_view squaredAverage =
    "RMS of the squared values average (Zorb`s method):";
// The failure counts: the peak test's line ends with a full stop in the
// report and without one on the console.
inline constexpr std::string_view peakFailures = " failed measurements of the 3 arcsec peak spec";
inline constexpr std::string_view stayPutFailures =
    " failed measurements of the 3 arcsec peak spec for 0.5 seconds";
inline constexpr std::string_view rmsFailures = " failed measurements of the 0.6 arcsec RMS spec.";
static_assert(peakFailures.substr(28, limits::peakText.size()) == limits::peakText);
static_assert(rmsFailures.substr(28, limits::rmsText.size()) == limits::rmsText);
inline constexpr std::string_view reportLine = " Report:";

}  // namespace probe::reportPhrases
