#pragma once

#include <optional>
#include <string>

#include "kit/finished/PlotScriptReader.h"
#include "kit/finished/ReportReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/finished/SwitchTableReader.h"

namespace probe {

// The measured switches of a run, read from its plot script, its report and
// its switch table side by side, one switch at a time. The three must tell
// of the same switches: the same numbers at the same times, a table row for
// every switch whose RMS window the report has, the same log's name.
class SwitchSequence {
 public:
  // The report must be of the log named `inputName`; without one, the
  // report's own header names it.
  SwitchSequence(const std::string& reportName, const std::optional<std::string>& inputName);
  // The same with the plot script and the switch table read from other
  // names than the working folder's files: pipes that a follower fills.
  SwitchSequence(const std::string& reportName, const std::optional<std::string>& inputName,
                 const std::string& scriptName, const std::string& tableName);

  const std::string& inputName() const { return report_.inputName(); }
  const std::string& antennaType() const { return report_.antennaType(); }

  // The next switch; nothing after the last. Throws CommandError where the
  // files do not agree.
  std::optional<SwitchRecord> next();

  // The report's summary block, once next() has given nothing.
  ReportSummary summary() { return report_.summary(); }

 private:
  [[noreturn]] void disagree(const std::string& what) const;
  int numberOf(const std::string& field);

  std::string reportName_;
  PlotScriptReader script_;
  ReportReader report_;
  SwitchTableReader table_;
  int lastNumber_ = 0;
  int lastStep_ = 1;
};

}  // namespace probe
