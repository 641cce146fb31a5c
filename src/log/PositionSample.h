#pragma once

namespace probe {

// Degrees to radians, the same factor wherever an elevation's cosine is taken.
inline constexpr double degreesToRadians = 0.017453292519943295;

// What one log record after the reference record gives: its time of day,
// carried past midnight, and the commanded and actual positions.
struct PositionRecord {
  double timeOfDay = 0;
  double commandedAz = 0;
  double commandedEl = 0;
  double actualAz = 0;
  double actualEl = 0;
};

// One log record after the reference record, with its derived offsets.
// Angles in degrees, offsets in arcseconds, times in seconds of the day.
struct PositionSample : PositionRecord {
  double azOffset = 0;     // (actualAz - commandedAz) * 3600 * cos(actualEl)
  double elOffset = 0;     // (actualEl - commandedEl) * 3600
  double totalOffset = 0;  // sqrt(azOffset^2 + elOffset^2)
  double cosActualEl = 0;  // cos(actualEl * degreesToRadians), kept for the step test

  // The sample of a record, its offsets derived exactly as the log reader
  // derives them.
  static PositionSample derive(const PositionRecord& record);
  static PositionSample derive(double timeOfDay, double commandedAz, double commandedEl,
                               double actualAz, double actualEl) {
    return derive({timeOfDay, commandedAz, commandedEl, actualAz, actualEl});
  }
};

}  // namespace probe
