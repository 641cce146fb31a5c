#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "kit/program/LogStartCsv.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/SwitchesCsv.h"
#include "output/RunFileNames.h"

namespace probe {

// The batch's own files in a run folder, beside the log, its report and the
// program's files (runFiles).
namespace batchFile {

// The program's console output and standard error, the run's marker
// (RunMarker, written last), and the figures command's console output.
inline constexpr std::string_view console = "console.txt";
inline constexpr std::string_view errors = "errors.txt";
inline constexpr std::string_view runMarker = "complete";
inline constexpr std::string_view figuresConsole = "figures.txt";

}  // namespace batchFile

// A file of a run folder, and whether the run's marker stamps it.
struct RunFolderFile {
  enum class Stamp : unsigned char {
    yes,          // what the batch reads back: a run whose copy changed is redone
    no,           // what it does not read back, what passes, and the marker itself
    pageIfDrawn,  // a folder whose page is stamped when the figures were drawn
  };
  std::string_view name;
  Stamp stamp;
};

// Every file that a run leaves in its run folder but the log and its report,
// each once, the stamped ones in the marker's order: what a log may not be
// named (isRunFile) and what the marker stamps (stampedRunFiles) both come
// from here.
inline constexpr std::array<RunFolderFile, 13> runFolderFiles{{
    {runFiles::plotData, RunFolderFile::Stamp::yes},
    {runFiles::switchTable, RunFolderFile::Stamp::yes},
    {runFiles::failureLog, RunFolderFile::Stamp::yes},
    {batchFile::console, RunFolderFile::Stamp::yes},
    {batchFile::errors, RunFolderFile::Stamp::yes},
    {SwitchesCsv::fileName, RunFolderFile::Stamp::yes},
    {spectrumCsv::fileName, RunFolderFile::Stamp::yes},
    {spectrumBandsCsv::fileName, RunFolderFile::Stamp::yes},
    {LogStartColumn::fileName, RunFolderFile::Stamp::yes},
    {runFiles::plotScript, RunFolderFile::Stamp::no},
    {batchFile::figuresConsole, RunFolderFile::Stamp::no},
    {batchFile::runMarker, RunFolderFile::Stamp::no},
    {runFiles::figuresFolder, RunFolderFile::Stamp::pageIfDrawn},
}};

// True when a log of this name would meet one of the run folder's files.
bool isRunFile(std::string_view name);

// The files of a run folder that its marker stamps, by their names in the
// folder, in the marker's order: the report `reportName` first, then the
// stamped ones above, then, when the figures were drawn, figures/index.html.
std::vector<std::string> stampedRunFiles(const std::string& reportName, bool figures);

}  // namespace probe
