#include "kit/finished/SwitchSequence.h"

#include <cmath>

#include "kit/page/VisibleText.h"
#include "output/RunFileNames.h"
#include "text/files/CommandError.h"
#include "text/reading/FieldValue.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

// A switch number's four columns as a message shows them: without their
// leading blanks; four blanks, which no number leaves, as they stand.
std::string shownNumber(std::string_view field) {
  return std::string(isBlank(field) ? field : trimLeft(field));
}

}  // namespace

SwitchSequence::SwitchSequence(const std::string& reportName,
                               const std::optional<std::string>& inputName)
    : SwitchSequence(reportName, inputName, std::string(runFiles::plotScript),
                     std::string(runFiles::switchTable)) {}

SwitchSequence::SwitchSequence(const std::string& reportName,
                               const std::optional<std::string>& inputName,
                               const std::string& scriptName, const std::string& tableName)
    : reportName_(reportName), script_(scriptName), report_(reportName), table_(tableName) {
  if (inputName && *inputName != report_.inputName()) {
    disagree("the run's log is \"" + visibleText(*inputName) + "\", the report's \"" +
             visibleText(report_.inputName()) + "\"");
  }
}

void SwitchSequence::disagree(const std::string& what) const {
  throw CommandError(std::string(runFiles::plotScript) + ", " + visibleText(reportName_) + " and " +
                     std::string(runFiles::switchTable) + " are not of the same run: " + what);
}

// A number too wide for its four columns prints as "****"; only the last
// switch of a run with the largest switch limit gets there, and it follows
// its predecessors at the same step.
int SwitchSequence::numberOf(const std::string& field) {
  const auto printed = integerIn(field);
  const int number = printed ? *printed : lastNumber_ + lastStep_;
  if (lastNumber_ != 0) lastStep_ = number - lastNumber_;
  lastNumber_ = number;
  return number;
}

std::optional<SwitchRecord> SwitchSequence::next() {
  std::optional<ScriptBlock> block = script_.next();
  std::optional<ReportSwitch> measured = report_.next();
  if (!block && !measured) {
    if (const auto row = table_.next()) {
      disagree("the switch table has a row for switch " + shownNumber(row->numberField) +
               " after the last switch");
    }
    return std::nullopt;
  }
  if (!block || !measured) {
    disagree(std::string(block ? "the report" : "the plot script") + " ends before switch " +
             shownNumber(block ? block->numberField : measured->numberField));
  }

  SwitchRecord record;
  record.marks = std::move(*block);
  record.report = std::move(*measured);
  const std::string number = shownNumber(record.marks.numberField);
  if (record.report.numberField != record.marks.numberField) {
    disagree("the plot script has switch " + number + " where the report has switch " +
             shownNumber(record.report.numberField));
  }
  // The script shows the switch from half a second before it, to two places.
  if (std::abs(record.report.time.value - (record.marks.from + 0.5)) > 0.006) {
    disagree("switch " + number + " is at " + record.report.time.text +
             " s in the report but not in the plot script");
  }
  if (record.marks.inputName != inputName()) {
    disagree("switch " + number + " of the plot script names the log \"" +
             visibleText(record.marks.inputName) + "\", the report \"" + visibleText(inputName()) +
             "\"");
  }
  if (record.report.windowed) {
    record.verdicts = table_.next();
    if (!record.verdicts || record.verdicts->numberField != record.marks.numberField) {
      disagree("the switch table has no row for switch " + number);
    }
  }
  record.number = numberOf(number);
  return record;
}

}  // namespace probe
