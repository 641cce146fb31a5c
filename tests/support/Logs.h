#pragma once

#include <string>

namespace probe::testing {

// The two header lines every position log starts with.
std::string logHeader();

// The log of three switches that the whole-run cases use (header included).
std::string threeSwitchLog();

// One position record in the time-only form: time of day in seconds,
// commanded and actual azimuth and elevation in degrees.
std::string record(double seconds, double az, double el, double actualAz, double actualEl);

// A log of `switches` switches in elevation, two samples a second and ten
// samples a switch, the antenna always on target: the first step is 1.5
// degrees and every later one 2.5 degrees, so that each later switch puts a
// warning on the console.
std::string oversizedStepsLog(int switches);

}  // namespace probe::testing
