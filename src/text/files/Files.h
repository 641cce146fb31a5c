#pragma once

#include <memory>
#include <string_view>

#include "text/files/LineInput.h"
#include "text/files/OutputFile.h"
#include "text/files/SourcePlace.h"

namespace probe {

// Opens a file for writing: created when missing (0666 less the umask), not
// truncated; the first record written cuts the old content right after it.
// The access follows the user's permissions on the file, or on its directory
// when it does not exist yet. A name that denotes a file already open in this
// run (the console included, terminals excepted) or that the system refuses
// ends the run with the open failure.
std::unique_ptr<OutputFile> openFile(std::string_view name, int unit,
                                     SourcePlace where = SourcePlace::current());

// Opens a file for appending: as openFile, but positioned at the end and never cut.
std::unique_ptr<OutputFile> openForAppend(std::string_view name, int unit,
                                          SourcePlace where = SourcePlace::current());

// Opens an existing file for reading only; it is never created. A missing or
// unreadable file, a directory or a file already open is the open failure,
// which ends the run or throws as `onFailure` says, as every failure met
// reading the file does.
std::unique_ptr<LineInput> openForReading(std::string_view name, int unit,
                                          OnFailure onFailure = OnFailure::endRun,
                                          SourcePlace where = SourcePlace::current());

// True when the system can look the name up, whatever it denotes.
bool fileExists(std::string_view name);
// True when the name denotes a file (same device and inode) open in this run.
bool fileIsOpen(std::string_view name);

}  // namespace probe
