#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "batch/season/ControlChart.h"
#include "batch/season/SeasonMetric.h"
#include "batch/season/UtcInstant.h"

namespace probe {

// One log of the season as summary.csv shows it.
struct SeasonLog {
  std::string group;                // its --group, the same for every log without one
  std::string log;                  // its name as given or found (the summary's log)
  std::optional<UtcInstant> start;  // log_start_utc: none for a log without a date
  // By SeasonMetric, the value as the summary shows it; none for an empty
  // field or one that is no finite number.
  std::array<std::optional<double>, seasonMetrics.size()> values;
};

// A row of season.csv: a dated log with a value, for one metric.
struct SeasonRow {
  std::size_t log = 0;  // its place among the logs given
  SeasonMetric metric = SeasonMetric::settleTimeP50;
  double value = 0;
  // None (empty fields, out of control FALSE) for the baseline's logs and
  // every log of a series without a chart.
  std::optional<ChartPoint> point;
};

// A row of changes.csv: a series that went out of control.
struct ChangeRow {
  std::string group;
  SeasonMetric metric = SeasonMetric::settleTimeP50;
  std::size_t baselineLogs = 0;
  double baselineMean = 0;  // the level before
  double baselineSd = 0;
  std::string changeLog;
  UtcInstant changeTime;
  std::string alarmLog;
  UtcInstant alarmTime;
  double meanAfter = 0;  // the level after
};

// One group's series of one metric.
struct SeasonSeries {
  std::string group;
  SeasonMetric metric = SeasonMetric::settleTimeP50;
  std::size_t firstRow = 0;  // its rows in SeasonChart::rows, in time order
  std::size_t rowCount = 0;
  std::optional<double> mean;  // of the baseline, when the series has a chart
  std::optional<double> sd;
  std::optional<std::size_t> change;  // its row in SeasonChart::changes
};

// The season in time: per group and metric, the dated logs with a value in
// the order of their start (ties by the log's name in byte order), charted
// against the first `baseline` of them (controlChart).
struct SeasonChart {
  std::size_t baseline = 0;  // logs in each series' baseline
  // Groups in the order of their first log among those given, then the
  // metrics in the order of seasonMetrics, then the logs in time order.
  std::vector<SeasonRow> rows;
  std::vector<ChangeRow> changes;  // in the same order
  // Every group of the logs given, dated or not, with every metric, in the
  // same order.
  std::vector<SeasonSeries> series;
};

SeasonChart seasonChart(std::span<const SeasonLog> logs, std::size_t baseline);

}  // namespace probe
