#include "output/FailureLog.h"

#include "output/FileUnits.h"
#include "output/RunFileNames.h"
#include "text/files/Files.h"
#include "text/writing/FreeFormWriter.h"

namespace probe {

void FailureLog::appendRun(std::int32_t peakFailures, std::int32_t stayPutFailures,
                           std::int32_t rmsFailures, std::string_view inputFile) {
  auto file = openForAppend(runFiles::failureLog, unit::failureLog);
  // The line stays in the buffer until the close, which writes it with one call.
  FreeFormWriter(*file)
      .beginRecord()
      .addInteger(peakFailures)
      .addInteger(stayPutFailures)
      .addInteger(rmsFailures)
      .addText("   ")
      .addText(inputFile)
      .endRecord();
  file->close();
}

}  // namespace probe
