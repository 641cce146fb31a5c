#pragma once

#include <string>

namespace probe::testing {

// The locus line of a fatal report names a place in the program's source,
// which moves with every edit: "At line 12 of file text/Files.cpp" becomes
// "At line <n> of file <source>", the rest of the text is kept.
std::string withoutSourcePlace(const std::string& err);

// A fatal report as withoutSourcePlace leaves it: the locus line with `unit`
// after the source place (for instance ` (Unit 6)` or
// ` (Unit 33 "pointingProbePlot.dat")`, or nothing), the traceback line and
// the run-time error line ending with `condition`.
std::string fatalReport(const std::string& unit, const std::string& condition);

}  // namespace probe::testing
