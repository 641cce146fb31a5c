/*
 * Numbers the groups, sorts the dated logs once and deals them out by group, then runs
 * controlChart on each group and metric. The results go into three flat lists that refer to each
 * other by index: a series knows its first row and its change, and a row knows its log. A series
 * is added even when it has no values, so each group has an entry for each metric.
 */
#include "batch/season/SeasonChart.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace probe {
namespace {

// The groups in the order of their first log, and each log's group.
struct Grouping {
  // Views of the logs' own strings, valid only while the logs are.
  std::vector<std::string_view> names;
  std::vector<std::size_t> groupOf;
};

Grouping groupsOf(std::span<const SeasonLog> logs) {
  Grouping grouping;
  std::unordered_map<std::string_view, std::size_t> numbers;
  grouping.groupOf.reserve(logs.size());
  for (const SeasonLog& log : logs) {
    // A new group takes the next number and a known one keeps its own: groups A, B, A give 0, 1,
    // 0.
    const auto [at, added] = numbers.try_emplace(log.group, grouping.names.size());
    if (added) grouping.names.push_back(log.group);
    grouping.groupOf.push_back(at->second);
  }
  return grouping;
}

// The dated logs of each group in time order, ties by name in byte order
// (std::string compares its bytes as unsigned char).
std::vector<std::vector<std::size_t>> datedLogsByGroup(std::span<const SeasonLog> logs,
                                                       const Grouping& grouping) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (logs[i].start) order.push_back(i);
  }
  std::sort(order.begin(), order.end(), [&logs](std::size_t a, std::size_t b) {
    if (*logs[a].start != *logs[b].start) return *logs[a].start < *logs[b].start;
    return logs[a].log < logs[b].log;
  });
  std::vector<std::vector<std::size_t>> byGroup(grouping.names.size());
  // Dealing out in sorted order leaves each group sorted, and a group without dated logs keeps an
  // empty list.
  for (const std::size_t i : order) byGroup[grouping.groupOf[i]].push_back(i);
  return byGroup;
}

}  // namespace

SeasonChart seasonChart(std::span<const SeasonLog> logs, std::size_t baseline) {
  const Grouping grouping = groupsOf(logs);
  const std::vector<std::vector<std::size_t>> byGroup = datedLogsByGroup(logs, grouping);
  SeasonChart season;
  season.baseline = baseline;
  // Filled in step: values[k] belongs to the log series[k], so an index from the chart leads back
  // to its log.
  std::vector<std::size_t> series;
  std::vector<double> values;
  for (std::size_t g = 0; g < grouping.names.size(); ++g) {
    for (const SeasonMetric metric : seasonMetrics) {
      const auto m = static_cast<std::size_t>(metric);
      series.clear();
      values.clear();
      for (const std::size_t i : byGroup[g]) {
        // Skipped before charting, so a log without this metric neither fills a place in the
        // baseline nor breaks the chart with a NaN.
        if (!logs[i].values[m] || !std::isfinite(*logs[i].values[m])) continue;
        series.push_back(i);
        values.push_back(*logs[i].values[m]);
      }
      const ControlChart chart = controlChart(values, baseline);
      // The reference holds for the rest of this pass, as no other series is added before the
      // next.
      SeasonSeries& s = season.series.emplace_back();
      s.group = grouping.names[g];
      s.metric = metric;
      s.firstRow = season.rows.size();
      s.rowCount = series.size();
      s.mean = chart.mean;
      s.sd = chart.sd;
      for (std::size_t k = 0; k < series.size(); ++k) {
        SeasonRow& row = season.rows.emplace_back();
        row.log = series[k];
        row.metric = metric;
        row.value = values[k];
        // Points begin after the baseline: with a baseline of 5, the value at k = 5 has point 0.
        if (!chart.points.empty() && k >= baseline) row.point = chart.points[k - baseline];
      }
      if (!chart.alarm) continue;
      // The size before the push is the index the new change will have.
      s.change = season.changes.size();
      const SeasonLog& change = logs[series[*chart.change]];
      const SeasonLog& alarm = logs[series[*chart.alarm]];
      season.changes.push_back({s.group, metric, baseline, *chart.mean, *chart.sd, change.log,
                                *change.start, alarm.log, *alarm.start, *chart.meanAfter});
    }
  }
  return season;
}

}  // namespace probe
