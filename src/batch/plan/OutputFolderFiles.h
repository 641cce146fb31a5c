#pragma once

#include <string_view>

#include "batch/season/SeasonTables.h"

namespace probe {

// The batch's files in the output folder: every name the batch writes there
// is in this table.
namespace outputFile {

// Tags a folder as a batch's output folder, which no batch searches for
// logs; made with the folder.
inline constexpr std::string_view folderTag = ".pointingProbeBatch-output";
// What GNU parallel starts as each job: a link to the batch's executable,
// so that no name of a folder reaches GNU parallel's command line.
inline constexpr std::string_view worker = "pointingProbeBatch";
inline constexpr std::string_view plan = "plan";
inline constexpr std::string_view jobLog = "joblog";
// With --slurm: the array's task script, each task's logs and each task's
// output, as Slurm wrote it; made afresh for each array.
inline constexpr std::string_view slurm = "slurm";
inline constexpr std::string_view lock = "lock";
inline constexpr std::string_view summary = "summary.csv";
inline constexpr std::string_view page = "index.html";
inline constexpr std::string_view trend = "trend.svg";
inline constexpr std::string_view runs = "runs";
// Every switch of every log, and with groups the figures of each group.
inline constexpr std::string_view switches = "switches.csv";
inline constexpr std::string_view groups = "groups.csv";
// The season's pictures of the settling.
inline constexpr std::string_view settleTimes = "settle-times.svg";
inline constexpr std::string_view settleTrend = "settle-trend.svg";
inline constexpr std::string_view settleError = "settle-error-position.svg";
// The season in time: its tables, and per group (numbered from 1 in the
// order of its first log) a control chart and, with weather, settle times
// against the wind, named the start, the number and ".svg".
inline constexpr std::string_view season = seasonCsv::fileName;
inline constexpr std::string_view changes = changesCsv::fileName;
inline constexpr std::string_view wind = windCsv::fileName;
inline constexpr std::string_view controlChartStart = "control-chart-";
inline constexpr std::string_view windPictureStart = "wind-";

}  // namespace outputFile
}  // namespace probe
