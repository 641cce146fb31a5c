#include "batch/run/RunMarker.h"

#include <cstdint>
#include <string_view>

#include "batch/plan/RunFiles.h"
#include "text/files/AtomicFile.h"
#include "text/files/ReadTextLines.h"
#include "text/reading/FieldValue.h"

namespace probe {
void writeMarker(const std::filesystem::path& runFolder, const RunMarker& marker) {
  std::string text = std::to_string(marker.status) + "\n";
  if (marker.figuresStatus) text += std::to_string(*marker.figuresStatus);
  text += "\n" + marker.settings + "\n";
  writeFileAtomically(runFolder / batchFile::marker, text);
}

std::optional<RunMarker> readMarker(const std::filesystem::path& runFolder) {
  const std::vector<std::string> lines = readTextLines(runFolder / batchFile::marker);
  if (lines.size() != 3) return {};
  const std::optional<int> status = integerIn(lines[0]);
  if (!status) return {};
  return RunMarker{*status, integerIn(lines[1]), lines[2]};
}

}  // namespace probe
