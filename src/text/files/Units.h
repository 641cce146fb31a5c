#pragma once

namespace probe {

// Unit numbers, shown only in the locus line of a fatal report.
namespace unit {
inline constexpr int consoleInput = 5;
inline constexpr int consoleOutput = 6;
inline constexpr int positionLog = 11;
inline constexpr int report = 22;
inline constexpr int plotData = 33;
inline constexpr int plotScript = 44;
inline constexpr int switchTable = 55;
inline constexpr int failureLog = 66;
}  // namespace unit

}  // namespace probe
