#pragma once

#include <string>
#include <string_view>

#include "kit/finished/ReportReader.h"
#include "kit/finished/SwitchRecord.h"
#include "text/files/NewTextFile.h"

namespace probe {

// The chart of the whole run: per switch, the total error at the settle
// time against the 3 arcsec limit and the RMS over the window against the
// 0.6 arcsec limit, failing switches marked. Its data is written to a file
// in the figures' folder switch by switch, not held.
class SummaryChart {
 public:
  static constexpr std::string_view fileName = "summary.svg";

  explicit SummaryChart(std::string folder);

  void add(const SwitchRecord& record);

  // Closes the data and returns the gnuplot commands that draw the chart,
  // with the summary's labels and the log's name fit for display.
  std::string commands(std::string_view logName, const ReportSummary& summary);

  // Removes the data once the chart is drawn.
  void removeData();

 private:
  std::string dataPath_;
  NewTextFile data_;
  int first_ = 0;
  int last_ = 0;
  // Points of each series, so that gnuplot is never asked for an empty one.
  int settledPassed_ = 0;
  int peakFailed_ = 0;
  int stayPutOnlyFailed_ = 0;
  int rmsPassed_ = 0;
  int rmsFailed_ = 0;
};

}  // namespace probe
