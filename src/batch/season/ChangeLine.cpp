/*
 * Joins one change's fields into a single sentence, passing the group through visibleText first
 * and giving dates without times, so a change and an alarm on one day show the same date.
 */
#include "batch/season/ChangeLine.h"

#include "kit/page/VisibleText.h"
#include "kit/page/ThreeDecimals.h"

namespace probe {

std::string changeLine(const ChangeRow& change) {
  const std::string unit(metricUnit(change.metric));
  return visibleText(change.group) + ": " + std::string(metricName(change.metric)) +
         " changed on " + change.changeTime.date().text() + " (alarm on " +
         change.alarmTime.date().text() + "): " + threeDecimals(change.baselineMean) + " " + unit +
         " before, " + threeDecimals(change.meanAfter) + " " + unit + " after";
}

}  // namespace probe
