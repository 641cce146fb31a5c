/*
 * Derives both names from the log's path: the program's name loses the compressor's ending, the
 * folder's keeps it and gains a hash.
 */
#include "batch/plan/RunNames.h"

#include "batch/plan/RunFolderFiles.h"
#include "kit/program/ProgramLogName.h"
#include "text/files/Fnv1a.h"
#include "text/reading/NoCase.h"

namespace probe {

RunNames runNamesFor(const std::filesystem::path& absoluteLog, Compression compression) {
  const std::string name = absoluteLog.filename().string();
  std::string unpacked = name;
  // A name that is nothing but the ending stays whole, so unpacked is not emptied.
  if (endsWithNoCase(unpacked, suffixOf(compression)) &&
      unpacked.size() > suffixOf(compression).size()) {
    unpacked.resize(unpacked.size() - suffixOf(compression).size());
  }

  RunNames names;
  names.logName = programLogName(unpacked, isRunFile);
  std::string folder = cleanedFileName(name);
  // A leading dot would hide the folder.
  if (folder.front() == '.' || folder.front() == '-') folder.front() = '_';
  names.folder = folder + "-" + hexDigits(fnv1aOf(absoluteLog.string()), 12);
  return names;
}

}  // namespace probe
