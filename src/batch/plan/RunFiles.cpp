/*
 * Compares a log's name, case included, with a fixed list of the names used in a run folder.
 */
#include "batch/plan/RunFiles.h"

#include <algorithm>
#include <array>

#include "kit/response/SpectrumTables.h"
#include "kit/settling/SwitchesCsv.h"

namespace probe {

bool isRunFile(std::string_view name) {
  // A file newly left in the run folder needs its name here, or a log of that name would pass.
  constexpr std::array names{
      runFiles::plotData,      runFiles::plotScript,    runFiles::switchTable,
      runFiles::failureLog,    batchFile::console,      batchFile::errors,
      batchFile::marker,       runFiles::figuresFolder, batchFile::figuresConsole,
      batchFile::unpackErrors, SwitchesCsv::fileName,    spectrumCsv::fileName,
      spectrumBandsCsv::fileName};
  return std::any_of(names.begin(), names.end(),
                     [name](std::string_view file) { return name == file; });
}

}  // namespace probe
