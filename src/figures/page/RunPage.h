#pragma once

#include <string>
#include <string_view>

#include "figures/draw/SettleHistogram.h"
#include "kit/finished/FinishedRun.h"
#include "kit/response/StepResponse.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchSettling.h"
#include "text/files/NewTextFile.h"

namespace probe {

// A time of day in seconds as a clock shows it, "12:00:10.560"; a time
// carried past midnight shows the next day's clock.
std::string clockTime(double seconds);

// The page to browse a run, figures/index.html: the report's summary, the
// summary chart, the histogram of settle times and a table of every switch whose rows lead to the
// switches' pictures. Plain HTML and CSS, no script, nothing from the
// network; every text from the run's files is escaped. The rows are written
// to a part file as the switches come, not held, and the page is put
// together at the end.
class RunPage {
 public:
  explicit RunPage(std::string folder);

  void addRow(const SwitchRecord& record, const SwitchSettling& settling,
              const StepResponse& response);
  // The run's dwell spectrum was drawn (it has segments).
  void setSpectrumDrawn(bool drawn) { spectrumDrawn_ = drawn; }

  // Writes the page, titled `title` (a name from the run's files), and
  // removes the rows' part file; `settleTimes` is the histogram of the run's
  // settle times, none for a run without switches.
  void write(const FinishedRun& run, std::string_view title, const SettleHistogram* settleTimes,
             double band);

 private:
  std::string folder_;
  std::string rowsPath_;
  NewTextFile rows_;
  bool spectrumDrawn_ = false;
};

}  // namespace probe
