#pragma once

#include <array>
#include <string_view>

namespace probe {

// The figures of each log that the season follows in time, both worse when
// higher: the median settle time of its switches and the average window RMS.
enum class SeasonMetric : unsigned char { settleTimeP50, windowRmsAverage };

inline constexpr std::array<SeasonMetric, 2> seasonMetrics{SeasonMetric::settleTimeP50,
                                                           SeasonMetric::windowRmsAverage};

// Its column in summary.csv, which names it in the season's tables too.
constexpr std::string_view metricName(SeasonMetric metric) {
  return metric == SeasonMetric::settleTimeP50 ? "settle_time_p50_s" : "window_rms_average_arcsec";
}

constexpr std::string_view metricUnit(SeasonMetric metric) {
  return metric == SeasonMetric::settleTimeP50 ? "s" : "arcsec";
}

// Words for a picture's title.
constexpr std::string_view metricTitle(SeasonMetric metric) {
  return metric == SeasonMetric::settleTimeP50 ? "Median settle time" : "Average window RMS";
}

}  // namespace probe
