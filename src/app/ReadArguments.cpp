#include "app/ReadArguments.h"

#include <string>
#include <string_view>

#include "app/UpperCase.h"
#include "app/UsageText.h"
#include "text/files/Files.h"
#include "text/files/RunEnd.h"
#include "text/reading/FreeFormReader.h"
#include "text/reading/TextField.h"

namespace probe {
namespace {

bool blanksAndTabsOnly(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The number test: only an argument from which a value was actually read is
// taken as the switch limit.
bool readSwitchLimit(std::string_view argument, RunOptions& options) {
  ReadItem item = ReadItem::integer(options.maxSwitches);
  FreeFormReader::readValues(argument, {&item, 1});
  return item.assigned();
}

bool applyKeyword(const std::string& word, RunOptions& options) {
  if (startsWith(word, "PLOT")) {
    options.plot = true;
  } else if (startsWith(word, "ALL")) {
    options.maxSwitches = 10000;
  } else if (startsWith(word, "ODD")) {
    options.oddOnly = true;
  } else if (startsWith(word, "EVEN")) {
    options.evenOnly = true;
  } else if (startsWith(word, "NOPLOT")) {
    options.plot = false;
  } else if (startsWith(word, "BOTH")) {
    options.oddOnly = false;
    options.evenOnly = false;
  } else {
    return false;
  }
  return true;
}

void classify(std::string_view argument, RunOptions& options, PositionLogReader& reader) {
  if (readSwitchLimit(argument, options)) return;
  std::string word(argument);
  upper(word);
  if (applyKeyword(word, options)) return;
  if (fileExists(argument)) {
    // The first existing file is the log; later ones are ignored.
    if (!reader.isOpen()) {
      options.inputFile = std::string(argument);
      reader.open(options.inputFile);
    }
    return;
  }
  // Every other word sets the antenna type.
  options.antennaType = startsWith(word, "OBX") || startsWith(word, "PM") ? "OBX " : "Main";
}

}  // namespace

void readArguments(std::span<const std::string_view> arguments, OutputFile& console,
                   RunOptions& options, PositionLogReader& reader) {
  for (const std::string_view whole : arguments) {
    // Blanks at the end of an argument cannot be told from the filling.
    const std::string_view argument = trimRight(whole);
    if (blanksAndTabsOnly(argument)) continue;
    if (argument.front() == '-') {
      help(console);
      plainStop();
    }
    classify(argument, options, reader);
  }
}

}  // namespace probe
