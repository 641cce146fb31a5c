#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace probe {

// A kit command's options, each defined once: its names, its value, the
// limits of a number and its help line. The command line is read from the
// table and --help is written from it, so that a limit is written once.
// Every table answers -h/--help and --version too.
//
//   const OptionTable table{
//       .command = "pointingProbeFigures",
//       .usage = "Usage: pointingProbeFigures [--band ARCSEC]\n\nDraws ...\n",
//       .options = {{.longName = "--band", .valueName = "ARCSEC",
//                    .number = OptionNumber::above(0, 1000),
//                    .help = "a switch has settled within this band, {limits}"},
//                   {.shortName = "-f", .longName = "--force", .help = "redo every run"}},
//       .notes = "Exit status 0 ...\n"};
//   const GivenOptions given = table.read(arguments);  // throws CommandError (usage)
//   if (given.has("--help")) std::cout << table.help();
//   const double band = given.number("--band").value_or(3);
//
// An option with a value takes it as "--band 2.5", "--band=2.5" or, by its
// short name, "-b 2.5" or "-b2.5"; an option given again overrides the one
// before (number(), text()) or adds to it (texts()). Anything that does not
// start with "-" (and "-" alone) is an operand; the arguments after "--" are
// kept apart, as they stand. A refusal is one line: the name as typed and
// what it needs.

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

  static constexpr OptionNumber whole(double least, double most) {
    return {Kind::whole, least, most};
  }
  static constexpr OptionNumber relative(double least, double most) {
    return {Kind::relative, least, most};
  }
  static constexpr OptionNumber above(double least, double most) {
    return {Kind::above, least, most};
  }

  // "from 1 to 256", "N from 0 to 100000", "above 0 and at most 1000".
  std::string limits() const;
};

struct Option {
  std::string_view shortName = {};  // "-o", or empty
  std::string_view longName = {};   // "--output": the name the command asks for it by
  std::string_view alias = {};      // another long name it answers to, or empty
  std::string_view valueName = {};  // "FOLDER"; empty: a flag, which takes no value
  OptionNumber number = {};         // when the value is a number
  std::string_view help = {};       // one paragraph, wrapped when shown
};

// What the command line gave, in order; options are asked for by long name.
class GivenOptions {
 public:
  bool has(std::string_view longName) const;
  // The value given last; nothing when the option was not given.
  std::optional<std::string> text(std::string_view longName) const;
  std::optional<double> number(std::string_view longName) const;
  // Every value given, in order.
  std::vector<std::string> texts(std::string_view longName) const;

  std::vector<std::string> operands;     // logs, folders: what is no option
  std::vector<std::string> afterDashes;  // every argument after "--", as it stands

 private:
  friend struct OptionTable;
  std::vector<std::pair<const Option*, std::string>> given_;
  const Option& known(std::string_view longName) const;
  const struct OptionTable* table_ = nullptr;
};

struct OptionTable {
  std::string_view command = {};  // the command's name, as --version says it
  std::string_view usage = {};    // the help's lines before the options
  std::vector<Option> options = {};
  std::string_view notes = {};    // the help's lines after the options
  bool takesOperands = false;   // false: any operand, or word after "--", is refused

  // Throws CommandError (usage) for an unknown option, a missing or empty
  // value, a number outside its limits, or an operand the command takes not.
  GivenOptions read(const std::vector<std::string>& arguments) const;
  GivenOptions read(int argc, const char* const* argv) const;
  std::string help() const;     // for --help, on standard output
  std::string version() const;  // for --version: "pointingProbeBatch 1.0\n"

  // Every option of the command, --help and --version included.
  std::vector<const Option*> all() const;
  const Option* find(std::string_view longName) const;
};

}  // namespace probe
