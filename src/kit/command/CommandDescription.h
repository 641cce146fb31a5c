#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace probe {

// A kit command's command line as words: what the parser reads, --help
// shows and the manual page lists, whatever settings the options are read
// into. An option table (OptionTable.h) describes itself so; nothing else
// writes one by hand.
//
// An option with a value takes it as "--band 2.5", "--band=2.5" or, by its
// short name, "-b 2.5" or "-b2.5". Anything that does not start with "-"
// (and "-" alone) is an operand; the arguments after "--" are kept apart, as
// they stand. A refusal is one line: the name as typed and what it needs.

// What a number must be; "{limits}" in a help line is replaced by its text.
struct OptionNumber {
  enum class Kind : unsigned char {
    none,      // no number: text, or no value at all
    whole,     // digits alone, from `least` to `most`
    relative,  // as whole, or +N, -N or N% (N from `least` to `most`)
    above,     // digits with at most one point, above `least`, at most `most`
  };
  Kind kind = Kind::none;
  double least = 0;
  double most = 0;

  // "from 1 to 256", "N from 0 to 100000", "above 0 and at most 1000".
  std::string limits() const;
  // The number of a value the parser took: N alone for a relative number.
  double of(std::string_view value) const;
};

struct OptionDescription {
  std::string_view shortName = {};  // "-o", or empty
  std::string_view longName = {};   // "--output"
  std::string_view alias = {};      // another long name it answers to, or empty
  std::string_view valueName = {};  // "FOLDER"; empty: a flag, which takes no value
  OptionNumber number = {};         // when the value is a number
  bool repeatable = false;          // every value given counts, not the last alone
  std::string shownDefault = {};    // "0.5", "one per core"; empty: none is shown
  std::string_view help = {};       // one paragraph, wrapped when shown
  std::string_view manual = {};     // roff the manual page adds after the help, or empty
};

// What the command line gave: every option's values in the order of the
// description's options (-h/--help and --version last), a flag's as one
// empty value each time it was given.
struct GivenOptions {
  std::vector<std::vector<std::string>> values;
  std::vector<std::string> operands;     // logs, folders: what is no option
  std::vector<std::string> afterDashes;  // every argument after "--", as it stands
  bool help = false;
  bool version = false;
};

struct CommandDescription {
  std::string_view command = {};  // the command's name, as --version says it
  std::string_view usage = {};    // the help's lines before the options
  std::vector<OptionDescription> options = {};  // -h/--help and --version are added
  std::string_view notes = {};    // the help's lines after the options
  bool takesOperands = false;     // false: any operand, or word after "--", is refused

  // Throws CommandError (usage) for an unknown option, a missing or empty
  // value, a number outside its limits, or an operand the command takes not.
  GivenOptions read(const std::vector<std::string>& arguments) const;
  std::string help() const;     // for --help, on standard output
  std::string version() const;  // for --version: "pointingProbeBatch 1.0\n"
  // The entries of the manual page's OPTIONS section, in roff: each
  // option's names, its help with its limits and default, and its manual text.
  std::string manualOptions() const;
};

}  // namespace probe
