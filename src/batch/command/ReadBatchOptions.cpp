#include "batch/command/ReadBatchOptions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "text/reading/CountIn.h"
#include "batch/command/GroupPattern.h"
#include "kit/settling/SettlingBand.h"
#include "text/files/CommandError.h"
#include "text/reading/NoCase.h"

namespace probe {
namespace {

// The program keeps its switch limit in a 32-bit integer.
constexpr std::size_t largestSwitchLimit = 2147483647;

[[noreturn]] void refuse(const std::string& message) {
  throw CommandError(message, CommandError::Kind::usage);
}

bool allOf(std::string_view text, int (*test)(int)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
    return test(static_cast<unsigned char>(c)) != 0;
  });
}

// The program reads each word by its own rules (a number is the switch
// limit, some words are keywords, the rest name the antenna type). A batch
// takes only words that keep those rules' meaning: whole numbers and plain
// words of letters and digits. Plotting would open a window per log, and a
// word that starts with "-" would make the program print its usage.
void checkProgramWord(const std::string& word) {
  if (word.empty()) refuse("an empty word for the program");
  if (word.front() == '-') refuse("the program takes no options from a batch: " + word);
  if (allOf(word, [](int c) { return std::isdigit(c); })) {
    if (!countIn(word, largestSwitchLimit)) refuse("switch limit too large: " + word);
    return;
  }
  if (startsWithNoCase(word, "PLOT")) refuse("a batch never plots: " + word);
  const bool plainWord = std::isalpha(static_cast<unsigned char>(word.front())) != 0 &&
                         allOf(word, [](int c) { return std::isalnum(c); });
  if (!plainWord) {
    refuse("not a word for the program: " + word +
           " (obx, main, a switch limit, all, odd, even, both, noplot)");
  }
}

void checkJobs(const std::string& jobs) {
  std::string_view digits = jobs;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
  if (!allOf(digits, [](int c) { return std::isdigit(c); })) {
    refuse("-j takes a number of jobs, +N or -N (cores plus or minus N) or N% of the cores: " +
           jobs);
  }
  if (!countIn(digits, largestJobCount)) {
    refuse("-j: at most " + std::to_string(largestJobCount) + ": " + jobs);
  }
}

// The options that take a value, by every name they answer to.
struct ValueOption {
  std::string_view shortName;  // empty: none
  std::string_view longName;
  std::string_view alias;  // a second long name, empty: none
};

constexpr ValueOption output{"-o", "--output", ""};
constexpr ValueOption jobs{"-j", "--jobs", ""};
constexpr ValueOption sshLogin{"-S", "--sshlogin", ""};
constexpr ValueOption sshLoginFile{"", "--sshloginfile", "--slf"};
constexpr ValueOption ssh{"", "--ssh", ""};
constexpr ValueOption extension{"-e", "--extension", ""};
constexpr ValueOption band{"", "--band", ""};
constexpr ValueOption group{"", "--group", ""};

class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool done() const { return next_ >= arguments_.size(); }
  const std::string& peek() const { return arguments_[next_]; }
  const std::string& take() { return arguments_[next_++]; }

  // The value of `option` when the next argument is that option ("-o DIR",
  // "-oDIR", "--output DIR" or "--output=DIR"): the argument and its value
  // are consumed.
  bool takeValue(const ValueOption& option, std::string& value) {
    const std::string& word = peek();
    for (const std::string_view name : {option.longName, option.alias}) {
      if (name.empty()) continue;
      if (word == name) return takeFollowing(value);
      if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') {
        value = word.substr(name.size() + 1);
        ++next_;
        return true;
      }
    }
    if (option.shortName.empty() || !word.starts_with(option.shortName)) return false;
    if (word.size() == option.shortName.size()) return takeFollowing(value);
    value = word.substr(option.shortName.size());
    ++next_;
    return true;
  }

 private:
  bool takeFollowing(std::string& value) {
    const std::string& name = arguments_[next_++];
    if (done()) refuse(name + " needs a value");
    value = take();
    return true;
  }

  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

}  // namespace

BatchOptions readBatchOptions(const std::vector<std::string>& arguments) {
  BatchOptions options;
  CommandLine line(arguments);
  std::string value;
  while (!line.done()) {
    const std::string& word = line.peek();
    if (word == "--") {
      line.take();
      while (!line.done()) {
        checkProgramWord(line.peek());
        options.programWords.push_back(line.take());
      }
    } else if (word.size() < 2 || word.front() != '-') {
      options.inputs.push_back(line.take());
    } else if (word == "-h" || word == "--help") {
      line.take();
      options.help = true;
    } else if (word == "--figures") {
      line.take();
      options.figures = true;
    } else if (word == "--force") {
      line.take();
      options.force = true;
    } else if (line.takeValue(output, value)) {
      options.outputFolder = value;
    } else if (line.takeValue(jobs, value)) {
      checkJobs(value);
      options.jobs = value;
    } else if (line.takeValue(sshLogin, value)) {
      options.sshLogins.push_back(value);
    } else if (line.takeValue(sshLoginFile, value)) {
      options.sshLoginFile = value;
    } else if (line.takeValue(ssh, value)) {
      options.sshCommand = value;
    } else if (line.takeValue(band, value)) {
      const std::optional<double> arcsec = settlingBandIn(value);
      if (!arcsec) refuse("--band takes arcsec above 0 and at most 1000, such as 2.5: " + value);
      options.band = *arcsec;
    } else if (line.takeValue(group, value)) {
      GroupPattern{value};  // refuses a pattern that cannot name groups
      options.groupPattern = value;
    } else if (line.takeValue(extension, value)) {
      if (value.empty() || value.find('/') != std::string::npos) {
        refuse("not a name ending: " + value);
      }
      options.extensions.push_back(value.front() == '.' ? value : "." + value);
    } else {
      refuse("unknown option: " + word + " (a log whose name starts with \"-\" can be given as ./" +
             word + ")");
    }
  }
  if (options.help) return options;
  if (options.outputFolder.empty()) refuse("no output folder given (-o FOLDER)");
  if (options.inputs.empty()) refuse("no logs given");
  return options;
}

}  // namespace probe
