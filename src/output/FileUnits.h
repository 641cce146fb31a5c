#pragma once

namespace probe {

// The unit numbers of the program's output files, named only in the locus
// line of a fatal report.
namespace unit {
inline constexpr int report = 22;
inline constexpr int plotData = 33;
inline constexpr int plotScript = 44;
inline constexpr int switchTable = 55;
inline constexpr int failureLog = 66;
}  // namespace unit

}  // namespace probe
