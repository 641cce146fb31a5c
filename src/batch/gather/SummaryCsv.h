#pragma once

#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"

namespace probe {

// The text of summary.csv: a header row, then one row per log in log order,
// each record ended by CRLF as RFC 4180 has it.
std::string summaryCsv(const std::vector<BatchRun>& runs);

}  // namespace probe
