#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/command/CommandDescription.h"
#include "kit/command/OptionValue.h"

namespace probe {

// A kit command's options, each defined once, in one entry: its names, its
// value (OptionValue.h: its kind, limits and default, and the member of the
// command's settings it sets), its help line and what the manual page adds.
// The command line is read into the settings from the table, and --help and
// the manual page's OPTIONS section are written from it, so that a default
// or a limit is written once. Every table answers -h/--help and --version.
//
//   struct Settings {
//     std::optional<int> gnuplots;
//     double band{};
//     bool force{};
//   };
//   const OptionTable<Settings> table{
//       .command = "pointingProbeFigures",
//       .usage = "Usage: pointingProbeFigures [OPTION]...\n\nDraws ...\n",
//       .options = {{.longName = "--gnuplots", .value = whole("N", &Settings::gnuplots, 1, 256),
//                    .byDefault = "one per core", .help = "gnuplots side by side, {limits}"},
//                   {.longName = "--band", .value = decimal("ARCSEC", &Settings::band, 0, 1000, 3),
//                    .help = "a switch has settled within this band, {limits}"},
//                   {.shortName = "-f", .longName = "--force", .value = flag(&Settings::force),
//                    .help = "redo every run"}},
//       .notes = "Exit status 0 ...\n"};
//   const Settings settings = table.read(arguments);  // throws CommandError (usage)
//
// A command runs through commandMain (CommandMain.h), which answers --help
// and --version before it reads the settings.
template <class Settings>
struct Option {
  std::string_view shortName = {};  // "-o", or empty
  std::string_view longName = {};   // "--output"
  std::string_view alias = {};      // another long name it answers to, or empty
  OptionValue<Settings> value;      // what it takes and sets
  // What the default means, shown after the default's value ("the peak
  // limit"), or alone where no value says it ("one per core"); or empty.
  std::string_view byDefault = {};
  std::string_view help = {};    // one paragraph for --help; "{limits}": the number's limits
  std::string_view manual = {};  // roff that the manual page adds after the help, or empty
};

template <class Settings>
struct OptionTable {
  std::string_view command = {};  // the command's name, as --version says it
  std::string_view usage = {};    // the help's lines before the options
  std::vector<Option<Settings>> options = {};
  std::string_view notes = {};  // the help's lines after the options
  // Reads the operands and the words after "--" into the settings, and
  // refuses (CommandError, usage) what the options alone cannot say, such as
  // a missing log. None: the command takes no operand and no word after "--".
  void (*complete)(Settings&, const GivenOptions&) = nullptr;

  // The table as words, for the parser, --help and the manual page.
  CommandDescription description() const {
    CommandDescription words{.command = command,
                             .usage = usage,
                             .notes = notes,
                             .takesOperands = complete != nullptr};
    for (const Option<Settings>& option : options) {
      std::string shown = option.value.shownDefault;
      if (!option.byDefault.empty()) {
        if (!shown.empty()) shown += ", ";
        shown += option.byDefault;
      }
      words.options.push_back({.shortName = option.shortName,
                               .longName = option.longName,
                               .alias = option.alias,
                               .valueName = option.value.name,
                               .number = option.value.number,
                               .repeatable = option.value.repeatable,
                               .shownDefault = shown,
                               .help = option.help,
                               .manual = option.manual});
    }
    return words;
  }

  // The settings from what description().read() gave: each option's value,
  // or its default, then complete().
  Settings settings(const GivenOptions& given) const {
    if (given.values.size() != options.size()) {
      throw std::logic_error(std::string(command) + ": options read by another table");
    }
    Settings settings{};
    for (std::size_t i = 0; i < options.size(); ++i) options[i].value.store(settings, given.values[i]);
    if (complete != nullptr) complete(settings, given);
    return settings;
  }

  // Throws CommandError (usage) for anything the command cannot take.
  Settings read(const std::vector<std::string>& arguments) const {
    return settings(description().read(arguments));
  }
};

}  // namespace probe
