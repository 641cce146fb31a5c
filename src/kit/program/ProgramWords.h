#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace probe {

// The words a kit command hands the program after the log's name, checked
// against the program's own keywords (app/ProgramKeywords.h) before
// anything runs: whole numbers (the switch limit), the keywords other than
// plot, and plain words of letters and digits, which name the antenna type.
// A word that starts with "-" would make the program print its usage,
// plot would open a window per run, and a word that names a file would be
// nothing to it. Throws CommandError (usage) naming the first word refused;
// `who` names the command in the message ("a batch", "the watch").
void checkProgramWords(const std::vector<std::string>& words, std::string_view who);

}  // namespace probe
