#pragma once

#include <span>
#include <string_view>

#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "text/files/OutputFile.h"

namespace probe {

// Classifies the command-line arguments (those after the command) one by
// one, first to last: a leading "-" asks for the usage text, written on
// `console`; then a number (the switch limit), a keyword, the first existing
// file (the position log, opened at once) or else an antenna type word.
// Later arguments override earlier ones.
void readArguments(std::span<const std::string_view> arguments, OutputFile& console,
                   RunOptions& options, PositionLogReader& reader);

}  // namespace probe
