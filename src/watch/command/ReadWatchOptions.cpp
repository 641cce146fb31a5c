#include "watch/command/ReadWatchOptions.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>

#include "text/files/CommandError.h"
#include "text/reading/FieldValue.h"
#include "text/writing/PlainDecimal.h"

namespace probe {
namespace {

using Set = std::function<void(WatchOptions&, const std::string&)>;

// A number's limits, for the parser and the help line alike.
struct Limits {
  double low;
  double high;
};

// One option: its names, the name of its value (empty: it takes none), its
// help line, what it sets, and for a number of seconds its limits.
struct Option {
  std::string_view shortName;
  std::string_view longName;
  std::string_view value;
  std::string_view help;
  Set set;
  std::optional<Limits> limits = std::nullopt;
};

std::string limitsText(const Limits& limits) {
  return plainDecimal(limits.low) + " to " + plainDecimal(limits.high);
}

// Seconds as milliseconds, for a value that the table's limits have let through.
std::chrono::milliseconds seconds(const std::string& value) {
  return std::chrono::milliseconds(std::llround(realIn(value).value_or(0) * 1000));
}

const std::vector<Option>& table() {
  static const std::vector<Option> options{
      {"-o", "--output", "FOLDER", "keep the run's files in FOLDER (default: the current folder)",
       [](WatchOptions& o, const std::string& v) { o.runFolder = v; }},
      {"", "--pid", "PID", "end when the process PID (the logger) ends",
       [](WatchOptions& o, const std::string& v) {
         const std::optional<std::int32_t> pid = integerIn(v);
         if (!pid || *pid <= 0) {
           throw CommandError("--pid " + v + ": a process number wanted", CommandError::Kind::usage);
         }
         o.loggerPid = *pid;
       }},
      {"", "--idle", "SECONDS", "end after SECONDS without a new line in the log",
       [](WatchOptions& o, const std::string& v) { o.idle = seconds(v); }, Limits{0.1, 86400}},
      {"", "--interval", "SECONDS", "look at the log at least every SECONDS (default 0.5)",
       [](WatchOptions& o, const std::string& v) { o.interval = seconds(v); }, Limits{0.01, 60}},
      {"", "--csv", "", "print the rows of switches.csv (after its header) instead of lines",
       [](WatchOptions& o, const std::string&) { o.csv = true; }},
      {"", "--figures", "", "draw the switch pictures and figures/index.html at the end",
       [](WatchOptions& o, const std::string&) { o.figures = true; }},
      {"-h", "--help", "", "print this help and end",
       [](WatchOptions& o, const std::string&) { o.help = true; }},
      {"", "--version", "", "print the version and end",
       [](WatchOptions& o, const std::string&) { o.version = true; }},
  };
  return options;
}

const Option* optionNamed(std::string_view name) {
  for (const Option& option : table()) {
    if (name == option.longName || (!option.shortName.empty() && name == option.shortName))
      return &option;
  }
  return nullptr;
}

}  // namespace

WatchOptions readWatchOptions(const std::vector<std::string>& arguments) {
  WatchOptions options;
  bool haveLog = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string word = arguments[i];
    if (haveLog) {
      // After the log, every word is the program's.
      options.programWords.push_back(word);
      continue;
    }
    if (word == "--" && i + 1 < arguments.size()) {
      options.log = arguments[++i];
      haveLog = true;
      continue;
    }
    if (word.size() < 2 || word[0] != '-') {
      options.log = word;
      haveLog = true;
      continue;
    }
    std::optional<std::string> value;
    if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != word.npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
    }
    const Option* option = optionNamed(word);
    if (option == nullptr) throw CommandError("unknown option " + word, CommandError::Kind::usage);
    if (!option->value.empty() && !value) {
      if (i + 1 >= arguments.size()) {
        throw CommandError(word + " needs a value (" + std::string(option->value) + ")",
                           CommandError::Kind::usage);
      }
      value = arguments[++i];
    } else if (option->value.empty() && value) {
      throw CommandError(word + " takes no value", CommandError::Kind::usage);
    }
    if (option->limits) {
      const std::optional<double> number = realIn(*value);
      if (!number || !(*number >= option->limits->low && *number <= option->limits->high)) {
        throw CommandError(word + " " + *value + ": seconds from " + limitsText(*option->limits) +
                               " wanted",
                           CommandError::Kind::usage);
      }
    }
    option->set(options, value.value_or(""));
  }
  if (!haveLog && !options.help && !options.version) {
    throw CommandError("no log to watch", CommandError::Kind::usage);
  }
  return options;
}

std::string watchUsage() {
  std::string text =
      "Usage: pointingProbeWatch [OPTION]... LOG [PROGRAM WORDS]\n"
      "Follows the position log LOG while it is written and prints a line for each\n"
      "switch as soon as it is final, with the analysis of pointingRecoveryProbe and\n"
      "the kit's settling figures; keeps the run's files current in the run folder.\n"
      "PROGRAM WORDS (odd, even, obx, a switch limit) work as in the program.\n\n";
  for (const Option& option : table()) {
    std::string names = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    names += option.longName;
    if (!option.value.empty()) names += " " + std::string(option.value);
    std::string help(option.help);
    if (option.limits) help += "; " + limitsText(*option.limits) + " s";
    text += "  " + names + std::string(names.size() < 22 ? 22 - names.size() : 1, ' ') + help +
            "\n";
  }
  text +=
      "\nThe watch ends when the logger ends (--pid), after --idle, or on SIGINT,\n"
      "SIGTERM or SIGHUP; then it makes one final run on the whole log. Exit status:\n"
      "that run's, or 128 plus the signal.\n";
  return text;
}

}  // namespace probe
