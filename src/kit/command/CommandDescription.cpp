/*
 * Parses a command line, and writes the help text and the manual page's options, from one table of
 * option descriptions. read walks the arguments once and sorts them into option values, operands
 * and words after "--", throwing a usage CommandError at the first problem it meets. help and
 * manualOptions both start from paragraph, which fills in the limits and the default; one wraps
 * the result into columns, the other escapes it as roff. everyOption puts the built-in help and
 * version options at the end, and read relies on that order when it takes their slots off again.
 */
#include "kit/command/CommandDescription.h"

#include <algorithm>
#include <cctype>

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

// With no valueName, this and versionOption are flags: read refuses a value for them.
const OptionDescription helpOption{
    .shortName = "-h", .longName = "--help", .help = "show this text"};
const OptionDescription versionOption{.longName = "--version",
                                      .help = "show the command's name and version"};

// Help lines are wrapped to this width; the names take at most nameColumns
// before their help starts, or the help starts on the next line.
constexpr std::size_t lineWidth = 79;
// Leaves 79 - 26 = 53 columns for the help.
constexpr std::size_t nameColumns = 26;

// Never returns, so callers go on as if the checked condition held, without an else branch.
[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

// The number a value says within the limits; none for anything else.
std::optional<double> numberWithin(const OptionNumber& limits, std::string_view value) {
  // The lower limit is excluded and the upper one included: above 0 and at most 5 refuses "0" and
  // takes "5".
  if (limits.kind == OptionNumber::Kind::above) {
    const std::optional<double> read = plainDecimalIn(value);
    if (read && *read > limits.least && *read <= limits.most) return read;
    return std::nullopt;
  }
  std::string_view digits = value;
  // The sign and the percent sign are dropped before counting, so "+20", "-20" and "20%" all give
  // 20. A caller that needs to tell them apart has to look at the text of the value.
  if (limits.kind == OptionNumber::Kind::relative) {
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.ends_with('%')) digits.remove_suffix(1);
  }
  const std::optional<std::size_t> count = countIn(digits, static_cast<std::size_t>(limits.most));
  if (count && static_cast<double>(*count) >= limits.least) return static_cast<double>(*count);
  return std::nullopt;
}

// Refuses a number option's value outside its limits, naming the limits.
void checkNumber(const OptionDescription& option, std::string_view typed, std::string_view value) {
  const OptionNumber& limits = option.number;
  if (numberWithin(limits, value)) return;
  const std::string what = limits.kind == OptionNumber::Kind::above ? "a number " : "a whole number ";
  const std::string_view relative =
      limits.kind == OptionNumber::Kind::relative ? ", +N, -N or N%" : "";
  refuse(std::string(typed) + " needs " + what + limits.limits() + std::string(relative) +
         ", not \"" + visibleText(value) + "\"");
}

// The command's options, -h/--help and --version last.
std::vector<const OptionDescription*> everyOption(const CommandDescription& description) {
  // The pointers lead into the description's own options, so the list must not outlive it. An
  // option's index here is also its index in GivenOptions::values.
  std::vector<const OptionDescription*> every;
  for (const OptionDescription& option : description.options) every.push_back(&option);
  every.push_back(&helpOption);
  every.push_back(&versionOption);
  return every;
}

// The help paragraph: the help with its limits, and whether the option may
// be repeated and what it is by default.
std::string paragraph(const OptionDescription& option) {
  std::string text(option.help);
  // Only the first {limits} is replaced.
  if (const std::size_t at = text.find("{limits}"); at != std::string::npos) {
    text.replace(at, std::string_view("{limits}").size(), option.number.limits());
  }
  // Both remarks share one pair of brackets, as in "(repeatable; default: 5)"; with neither, no
  // brackets are added.
  std::string aside = option.repeatable ? "repeatable" : "";
  if (!option.shownDefault.empty()) {
    if (!aside.empty()) aside += "; ";
    aside += "default: ";
    aside += option.shownDefault;
  }
  if (!aside.empty()) text += " (" + aside + ")";
  return text;
}

// The help paragraph wrapped to `width` columns.
std::vector<std::string> wrapped(const OptionDescription& option, std::size_t width) {
  // Fills each line with as many words as fit, counting the space between them: at width 53, a
  // line of 48 characters takes a word of 4 but not one of 5. A word longer than the width gets a
  // line of its own, unbroken. An empty text still gives one empty line, which help needs to end
  // the line of names.
  const std::string text = paragraph(option);
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    // After the last word find returns npos, which min turns into the end of the text.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = std::string_view(text).substr(at, end - at);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  return lines;
}

std::string namesOf(const OptionDescription& option) {
  // Four spaces take the place of "-h, ", so that long names line up whether or not there is a
  // short one.
  std::string names = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
  names += option.longName;
  if (!option.alias.empty()) names += ", " + std::string(option.alias);
  if (!option.valueName.empty()) names += " " + std::string(option.valueName);
  return names;
}

// Plain text as roff: a backslash stands for itself, a minus that starts a
// word (an option's name, "-N") is a minus sign, and a line cannot be read
// as a request.
std::string roffText(std::string_view text) {
  std::string roff;
  // Starting from a space makes a minus at the very start count as one that begins a word. In
  // "--band" both are escaped, the second because a minus precedes it; in "stay-put" the hyphen
  // stays.
  char before = ' ';
  for (const char c : text) {
    if (c == '\\') {
      roff += "\\e";
    } else if (c == '-' && std::isalnum(static_cast<unsigned char>(before)) == 0) {
      roff += "\\-";
    } else {
      roff += c;
    }
    before = c;
  }
  // A dot or an apostrophe at the start of a line marks a roff request; the zero-width \& in front
  // of it prevents that.
  if (roff.starts_with('.') || roff.starts_with('\'')) roff.insert(0, "\\&");
  return roff;
}

// The value's name as a manual page writes it: "\fIfolder\fR".
std::string roffValueName(const OptionDescription& option) {
  std::string value(option.valueName);
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "\\fI" + roffText(value) + "\\fR";
}

// An option's tag line: its names in bold, its value's name in italics.
std::string roffNames(const OptionDescription& option) {
  std::string names;
  for (const std::string_view name : {option.shortName, option.longName, option.alias}) {
    if (name.empty()) continue;
    names += names.empty() ? "\\fB" : ", \\fB";
    names += roffText(name) + "\\fR";
  }
  if (!option.valueName.empty()) names += " " + roffValueName(option);
  return names;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The help paragraph as a sentence of the manual page, the value's name in
// it as in the tag line.
std::string roffSentence(const OptionDescription& option) {
  std::string text = paragraph(option);
  if (!text.empty()) {
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  }
  if (!text.ends_with('.')) text += '.';
  // Escaping has to come before the value names are put in, or the backslashes of their font
  // changes would be escaped as well.
  text = roffText(text);
  const std::string_view name = option.valueName;
  if (name.empty()) return text;
  std::string roff;
  std::size_t at = 0;
  for (std::size_t found = text.find(name); found != std::string::npos;
       found = text.find(name, found + name.size())) {
    const std::size_t end = found + name.size();
    // Only whole words are replaced: with the value name N, the "N" in "-N" is set in italics
    // while "NaN" stays as it is. `at` does not move on a skipped match, so the text is copied
    // with the next piece.
    if ((found > 0 && isWordCharacter(text[found - 1])) ||
        (end < text.size() && isWordCharacter(text[end]))) {
      continue;
    }
    roff += text.substr(at, found - at) + roffValueName(option);
    at = end;
  }
  return roff + text.substr(at);
}

std::string roffEntry(const OptionDescription& option, std::string_view text) {
  std::string entry = ".TP\n" + roffNames(option) + "\n" + std::string(text);
  // The next entry's .TP is a request only at the start of a line, so each entry has to end with a
  // newline.
  if (!entry.ends_with('\n')) entry += '\n';
  return entry;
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

// Gives 0 for a value outside the limits as well as for a true 0. Values that came through read
// were checked there, so for them 0 means 0.
double OptionNumber::of(std::string_view value) const {
  return numberWithin(*this, value).value_or(0);
}

// The result holds one list of values per option, in the order of `options`, each list in the
// order typed. An option that was not given has an empty list.
GivenOptions CommandDescription::read(const std::vector<std::string>& arguments) const {
  const std::vector<const OptionDescription*> every = everyOption(*this);
  GivenOptions given;
  given.values.resize(every.size());
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Whatever follows is kept apart and not examined, so words that start with "-" can be passed
    // there.
    if (word == "--") {
      given.afterDashes.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
    // An empty word and a lone "-" count as operands.
    if (word.size() < 2 || word.front() != '-') {
      given.operands.push_back(word);
      continue;
    }
    // Which option, as typed, and its value when it is in the same word.
    std::size_t found = every.size();
    std::string typed;
    std::optional<std::string> value;
    for (std::size_t o = 0; o < every.size() && found == every.size(); ++o) {
      for (const std::string_view name : {every[o]->longName, every[o]->alias}) {
        if (name.empty()) continue;
        // The name must match in full or be followed by "=": "--band=3" gives the value "3", while
        // "--bands" does not match --band. The index is in range because the word is longer than
        // the name at that point.
        if (word == name) {
          found = o;
        } else if (word.starts_with(name) && word[name.size()] == '=') {
          found = o;
          value = word.substr(name.size() + 1);
        }
        if (found != every.size()) {
          typed = name;
          break;
        }
      }
    }
    // Short names are tried only after the long names and aliases, and not for words with two
    // dashes. What follows the name is the value as it stands, so "-o=x" gives "=x".
    if (found == every.size() && !word.starts_with("--")) {
      for (std::size_t o = 0; o < every.size(); ++o) {
        const std::string_view name = every[o]->shortName;
        if (name.empty() || !word.starts_with(name)) continue;
        if (word.size() > name.size()) {
          // "-oFOLDER"; a flag's short name stands alone.
          if (every[o]->valueName.empty()) continue;
          value = word.substr(name.size());
        }
        found = o;
        typed = name;
        break;
      }
    }
    if (found == every.size()) {
      refuse("unknown option \"" + visibleText(word) + "\"" +
             (takesOperands ? " (a name that starts with \"-\" can be given as ./" +
                                  visibleText(word) + ")"
                            : "") +
             "; " + std::string(command) + " --help shows the options");
    }
    const OptionDescription& option = *every[found];
    if (option.valueName.empty()) {
      if (value) refuse(typed + " takes no value");
      // A flag adds an empty string each time it is given, so a list that is not empty means it
      // was set.
      given.values[found].emplace_back();
      continue;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        refuse(typed + " needs a value (" + std::string(option.valueName) + ")");
      }
      // The next word is taken even if it starts with "-", so that a value such as "-5" can stand
      // apart from its option. Advancing i keeps it from being read again as an argument.
      value = arguments[++i];
    }
    // Catches "--band=" as well as an empty word after the option.
    if (value->empty()) refuse(typed + " needs a value (" + std::string(option.valueName) + ")");
    if (option.number.kind != OptionNumber::Kind::none) checkNumber(option, typed, *value);
    given.values[found].push_back(*value);
  }
  // Checked after the loop, so a faulty option is reported before a stray argument. A stray
  // argument is refused even beside --help.
  if (!takesOperands && (!given.operands.empty() || !given.afterDashes.empty())) {
    const std::string& first =
        given.operands.empty() ? given.afterDashes.front() : given.operands.front();
    refuse("unknown argument \"" + visibleText(first) + "\"; " + std::string(command) +
           " --help shows the options");
  }
  // Version is last and help just before it, so they come off in this order. The lists that remain
  // match `options` index for index.
  given.version = !given.values.back().empty();
  given.values.pop_back();
  given.help = !given.values.back().empty();
  given.values.pop_back();
  return given;
}

std::string CommandDescription::help() const {
  std::string text(usage);
  text += "\n";
  for (const OptionDescription* option : everyOption(*this)) {
    const std::string names = "  " + namesOf(*option);
    const std::vector<std::string> lines = wrapped(*option, lineWidth - nameColumns);
    text += names;
    std::size_t column = names.size();
    // Two spaces at least must separate names and help. "  -h, --help" takes 12 columns and is
    // padded with 14 more; names over 24 columns put the help on the next line.
    if (column + 2 > nameColumns) {
      text += "\n";
      column = 0;
    }
    for (const std::string& line : lines) {
      text += std::string(nameColumns - column, ' ') + line + "\n";
      // Later lines start from column 0 and are indented by the full 26.
      column = 0;
    }
  }
  if (!notes.empty()) text += "\n" + std::string(notes);
  return text;
}

std::string CommandDescription::version() const {
  return std::string(command) + " " + PROBE_VERSION + "\n";
}

std::string CommandDescription::manualOptions() const {
  std::string roff;
  for (const OptionDescription& option : options) {
    std::string text = roffSentence(option) + "\n";
    // The manual text is added as roff without escaping, so it can hold requests, each at the
    // start of a line.
    if (!option.manual.empty()) text += std::string(option.manual);
    roff += roffEntry(option, text);
  }
  roff += roffEntry(helpOption, "Print the usage text and the options on standard output and exit "
                                "with status 0.");
  // version() ends with a newline, which is cut off here because it would break the .BR request in
  // two.
  roff += roffEntry(versionOption,
                    "Print the command's name and version (the project's), as in\n.BR \"" +
                        roffText(version().substr(0, version().size() - 1)) +
                        "\" ,\non standard output and exit with status 0.");
  return roff;
}

}  // namespace probe
