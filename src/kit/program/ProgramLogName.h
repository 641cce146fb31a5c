#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace probe {

// The one form in which the kit names a log to the program: a link in the
// folder where the program runs, named after the log's file name cleaned
// (letters, digits, ".", "_" and "-" stay; every other byte becomes "_")
// and cut to 40 characters, always with a dot after its first character,
// and given to the program as "./" and that name. The program can then
// neither read it as a number, a keyword or an option, nor cut it at its
// 60 characters; no shell, gnuplot script or report line meets an awkward
// byte of it; and its report is named after it: the name up to its last
// dot, then "pchk".
//
// `fileName` is the log's name alone, without a compression's ending. A
// name that `isTaken` says belongs to a file of the run (the program's, or
// the calling command's) gets "log_" in front; one ending in ".pchk", which
// its own report would overwrite, gets ".log" after.
std::string programLogName(std::string_view fileName,
                           const std::function<bool(std::string_view)>& isTaken);

// A file's name made plain: letters, digits, ".", "_" and "-" stay, every
// other byte becomes "_"; a name longer than 40 characters is cut before its
// last dot, so that its ending stays.
std::string cleanedFileName(std::string_view fileName);

// The name of the log as the program is given it: "./" and `logName`.
std::string programArgument(std::string_view logName);

// The report the program writes for the log `logName`, in its folder.
std::string programReportName(std::string_view logName);

}  // namespace probe
