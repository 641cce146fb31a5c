/*
 * Turns argument words into pairs of an option and its value, answers look-ups on those pairs, and
 * writes the help and version texts from the same table. read() matches each word, checks its
 * value at once and keeps it beside the address of the table's own entry; the look-ups find that
 * entry again by its long name and compare addresses. The table and its options must therefore
 * stay in place while a GivenOptions read from it is in use. A bad command line throws a usage
 * CommandError, but a look-up of a name that the table lacks throws std::logic_error.
 */
#include "kit/command/OptionTable.h"

#include <algorithm>
#include <stdexcept>

#include "kit/page/VisibleText.h"
#include "text/files/CommandError.h"
#include "text/reading/CountIn.h"
#include "text/reading/PlainDecimalIn.h"
#include "text/writing/PlainDecimal.h"

#ifndef PROBE_VERSION
#error "PROBE_VERSION, the project's version, comes from CMakeLists.txt"
#endif

namespace probe {
namespace {

// These two stand outside any table so that their addresses hold from one all() call to the next,
// as the look-ups need.
constexpr Option helpOption{.shortName = "-h", .longName = "--help", .help = "show this text"};
constexpr Option versionOption{.longName = "--version",
                               .help = "show the command's name and version"};

// Help lines are wrapped to this width; the names take at most nameColumns
// before their help starts, or the help starts on the next line.
constexpr std::size_t lineWidth = 79;
// The two blanks before the names and the two after them count too, so indented names of up to 24
// columns share a line with their help, which has 79 - 26 = 53 columns.
constexpr std::size_t nameColumns = 26;

[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

// The value a number option was given, or a refusal naming the limits.
double numberIn(const Option& option, std::string_view typed, std::string_view value) {
  const OptionNumber& limits = option.number;
  std::optional<double> read;
  if (limits.kind == OptionNumber::Kind::above) {
    read = plainDecimalIn(value);
    // The lower limit is excluded and the upper one included: from 0 to 1000, "0" is refused and
    // "1000" taken.
    if (read && !(*read > limits.least && *read <= limits.most)) read.reset();
  } else {
    std::string_view digits = value;
    if (limits.kind == OptionNumber::Kind::relative) {
      // The sign and the "%" are dropped for the check alone: "-3" and "3%" both give 3, so a
      // caller that must tell them apart reads text().
      if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
      if (digits.ends_with('%')) digits.remove_suffix(1);
    }
    const std::optional<std::size_t> count = countIn(digits, static_cast<std::size_t>(limits.most));
    if (count && static_cast<double>(*count) >= limits.least) read = static_cast<double>(*count);
  }
  if (!read) {
    const std::string what =
        limits.kind == OptionNumber::Kind::above ? "a number " : "a whole number ";
    const std::string_view relative =
        limits.kind == OptionNumber::Kind::relative ? ", +N, -N or N%" : "";
    refuse(std::string(typed) + " needs " + what + limits.limits() + std::string(relative) +
           ", not \"" + visibleText(value) + "\"");
  }
  return *read;
}

// The help paragraph with its limits, wrapped to `width` columns.
std::vector<std::string> wrapped(const Option& option, std::size_t width) {
  std::string text(option.help);
  // Done before wrapping, so that the words of the limits count towards the width. Only the first
  // "{limits}" is replaced.
  if (const std::size_t at = text.find("{limits}"); at != std::string::npos) {
    text.replace(at, std::string_view("{limits}").size(), option.number.limits());
  }
  // Starting with one empty line keeps back() valid and gives an empty help one line, with which
  // help() ends the line of names.
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = std::string_view(text).substr(at, end - at);
    // The 1 is the blank between words: at width 53, a line of 50 takes a word of 2 but not of 3.
    // A word wider than the width gets a line of its own, uncut.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  return lines;
}

std::string namesOf(const Option& option) {
  // Four blanks stand in for "-h, ", so that long names line up.
  std::string names = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
  names += option.longName;
  if (!option.alias.empty()) names += ", " + std::string(option.alias);
  if (!option.valueName.empty()) names += " " + std::string(option.valueName);
  return names;
}

}  // namespace

std::string OptionNumber::limits() const {
  switch (kind) {
    case Kind::whole:
      return "from " + plainDecimal(least) + " to " + plainDecimal(most);
    case Kind::relative:
      return "N from " + plainDecimal(least) + " to " + plainDecimal(most);
    case Kind::above:
      return "above " + plainDecimal(least) + " and at most " + plainDecimal(most);
    case Kind::none:
      break;
  }
  return "";
}

// Makes a misspelt name fail loudly instead of passing for an option not given. Aliases and short
// names are not accepted here.
const Option& GivenOptions::known(std::string_view longName) const {
  const Option* option = table_ == nullptr ? nullptr : table_->find(longName);
  if (option == nullptr) throw std::logic_error("no option " + std::string(longName));
  return *option;
}

bool GivenOptions::has(std::string_view longName) const {
  const Option& option = known(longName);
  return std::any_of(given_.begin(), given_.end(),
                     [&](const auto& given) { return given.first == &option; });
}

std::optional<std::string> GivenOptions::text(std::string_view longName) const {
  const std::vector<std::string> all = texts(longName);
  if (all.empty()) return std::nullopt;
  return all.back();
}

// Parses the text again, since only the text is kept; read() has already checked it against the
// same limits.
std::optional<double> GivenOptions::number(std::string_view longName) const {
  const Option& option = known(longName);
  const std::optional<std::string> value = text(longName);
  if (!value) return std::nullopt;
  return numberIn(option, option.longName, *value);
}

std::vector<std::string> GivenOptions::texts(std::string_view longName) const {
  const Option& option = known(longName);
  std::vector<std::string> values;
  // Keeps the order of the command line. A flag adds an empty string each time it was given.
  for (const auto& [given, value] : given_) {
    if (given == &option) values.push_back(value);
  }
  return values;
}

// The table's own options come first, so help and version are listed last and lose to a table
// entry of the same name.
std::vector<const Option*> OptionTable::all() const {
  std::vector<const Option*> every;
  for (const Option& option : options) every.push_back(&option);
  every.push_back(&helpOption);
  every.push_back(&versionOption);
  return every;
}

const Option* OptionTable::find(std::string_view longName) const {
  for (const Option* option : all()) {
    if (option->longName == longName) return option;
  }
  return nullptr;
}

GivenOptions OptionTable::read(int argc, const char* const* argv) const {
  // With argc 0 there is no program name to skip, and the range is empty rather than reversed.
  return read(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

GivenOptions OptionTable::read(const std::vector<std::string>& arguments) const {
  GivenOptions given;
  given.table_ = this;
  const std::vector<const Option*> every = all();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word == "--") {
      given.afterDashes.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    // The size test comes first because front() needs a non-empty word; it makes "" an operand, as
    // "-" is.
    if (word.size() < 2 || word.front() != '-') {
      given.operands.push_back(word);
      continue;
    }
    // Which option, as typed, and its value when it is in the same word.
    const Option* option = nullptr;
    std::string typed;
    std::optional<std::string> value;
    for (const Option* candidate : every) {
      for (const std::string_view name : {candidate->longName, candidate->alias}) {
        if (name.empty()) continue;
        // A name must match whole or be followed by "=": "--bandwidth" is not taken for "--band",
        // and no shortened name is accepted.
        if (word == name) {
          option = candidate;
        } else if (word.starts_with(name) && word[name.size()] == '=') {
          option = candidate;
          value = word.substr(name.size() + 1);
        }
        if (option != nullptr) {
          typed = name;
          break;
        }
      }
      if (option != nullptr) break;
    }
    if (option == nullptr && !word.starts_with("--")) {
      for (const Option* candidate : every) {
        const std::string_view name = candidate->shortName;
        if (name.empty() || !word.starts_with(name)) continue;
        // A flag with more letters behind it is passed over, so short flags cannot be joined in
        // one word.
        if (word.size() > name.size()) {
          // "-oFOLDER"; a flag's short name stands alone.
          if (candidate->valueName.empty()) continue;
          value = word.substr(name.size());
        }
        option = candidate;
        typed = name;
        break;
      }
    }
    if (option == nullptr) {
      refuse("unknown option \"" + visibleText(word) + "\"" +
             (takesOperands
                  ? " (a name that starts with \"-\" can be given as ./" + visibleText(word) + ")"
                  : "") +
             "; " + std::string(command) + " --help shows the options");
    }
    if (option->valueName.empty()) {
      // Even "--force=" is refused, as its value is present though empty.
      if (value) refuse(typed + " takes no value");
      given.given_.emplace_back(option, "");
      continue;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        refuse(typed + " needs a value (" + std::string(option->valueName) + ")");
      }
      // The next word is taken whatever it looks like, even "--" or another option's name, and the
      // loop then skips it.
      value = arguments[++i];
    }
    if (value->empty()) refuse(typed + " needs a value (" + std::string(option->valueName) + ")");
    // Called for its refusal alone. Every value is checked, even one that a later value replaces.
    if (option->number.kind != OptionNumber::Kind::none) numberIn(*option, typed, *value);
    given.given_.emplace_back(option, *value);
  }
  // Waits until all words are read, so a bad option is reported before a stray operand. A "--"
  // with nothing after it passes.
  if (!takesOperands && (!given.operands.empty() || !given.afterDashes.empty())) {
    const std::string& first =
        given.operands.empty() ? given.afterDashes.front() : given.operands.front();
    refuse("unknown argument \"" + visibleText(first) + "\"; " + std::string(command) +
           " --help shows the options");
  }
  return given;
}

std::string OptionTable::help() const {
  std::string text(usage);
  text += "\n";
  for (const Option* option : all()) {
    const std::string names = "  " + namesOf(*option);
    const std::vector<std::string> lines = wrapped(*option, lineWidth - nameColumns);
    text += names;
    std::size_t column = names.size();
    // "  -h, --help" fills 12 columns, so 14 blanks follow it. Names past column 24 end their
    // line, and column 0 gives their help the full indent; this also keeps the unsigned
    // subtraction below from wrapping round.
    if (column + 2 > nameColumns) {
      text += "\n";
      column = 0;
    }
    for (const std::string& line : lines) {
      text += std::string(nameColumns - column, ' ') + line + "\n";
      column = 0;
    }
  }
  if (!notes.empty()) text += "\n" + std::string(notes);
  return text;
}

std::string OptionTable::version() const {
  return std::string(command) + " " + PROBE_VERSION + "\n";
}

}  // namespace probe
