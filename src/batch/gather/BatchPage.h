#pragma once

#include <string>
#include <vector>

#include "batch/gather/BatchRun.h"
#include "batch/gather/GroupTable.h"
#include "batch/gather/SeasonGather.h"

namespace probe {

// The text of index.html: first the season's health, each group's control
// charts at their latest log and every change found; then every log in log order with its status, its
// results and links to its figures (when drawn), report, console output and
// standard error; a run that ended with an error or did not run, and a
// figure beyond its limit, stand out. The page is whole in
// itself: no script, nothing fetched but the batch's own files, and every
// name escaped. Then the season's settling: its pictures and, with groups,
// a table of the groups.
std::string batchPage(const std::vector<BatchRun>& runs, const GroupTable* groups,
                      const SeasonHealth& health);

}  // namespace probe
