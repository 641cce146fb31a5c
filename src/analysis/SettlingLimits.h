#pragma once

#include <string_view>

namespace probe::limits {

// The limits a switch is tested against, each as a number and as the text
// the run's files and the pages show it in. Everything that tests, writes,
// reads or draws them takes them from here.

// The peak test: the total error at the settle time, and through the stay-put
// check after it, is at most this.
inline constexpr double peak = 3.0;  // arcsec
inline constexpr std::string_view peakText = "3";
inline constexpr std::string_view peakDecimalText = "3.0";

// The stay-put check lasts this long after the settle time.
inline constexpr double stayPut = 0.5;  // s
inline constexpr std::string_view stayPutText = "0.5";

// The RMS test: the total RMS over a window of this length stays below this;
// reaching it fails. The controller's single-precision value, widened so that
// every verdict matches its own: an RMS of exactly 0.6 passes.
inline constexpr double rms = static_cast<double>(0.6f);  // arcsec
inline constexpr std::string_view rmsText = "0.6";
inline constexpr double rmsWindow = 2.0;  // s
inline constexpr std::string_view rmsWindowText = "2";

}  // namespace probe::limits
