#include "batch/season/ChangeLine.h"

#include "kit/page/DisplayText.h"
#include "kit/page/Thousandths.h"

namespace probe {

std::string changeLine(const ChangeRow& change) {
  const std::string unit(metricUnit(change.metric));
  return displayText(change.group) + ": " + std::string(metricName(change.metric)) +
         " changed on " + change.changeTime.date().text() + " (alarm on " +
         change.alarmTime.date().text() + "): " + toThousandths(change.baselineMean) + " " + unit +
         " before, " + toThousandths(change.meanAfter) + " " + unit + " after";
}

}  // namespace probe
