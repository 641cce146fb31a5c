#include "app/ReadArguments.h"

#include <string>
#include <string_view>

#include "app/ProgramKeywords.h"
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
  const std::optional<Keyword> keyword = keywordOf(word);
  if (!keyword) return false;
  switch (*keyword) {
    case Keyword::plot:
      options.plot = true;
      break;
    case Keyword::allSwitches:
      options.maxSwitches = switchLimitOfAll;
      break;
    case Keyword::oddOnly:
      options.oddOnly = true;
      break;
    case Keyword::evenOnly:
      options.evenOnly = true;
      break;
    case Keyword::noPlot:
      options.plot = false;
      break;
    case Keyword::bothParities:
      options.oddOnly = false;
      options.evenOnly = false;
      break;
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
  options.antennaType = namesCompactType(word) ? "OBX " : "Main";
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
