#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/files/Console.h"
#include "text/files/SourcePlace.h"

namespace probe {

// The console's side of the start-up questions: each question is one record
// ending with a line end; each answer is one console line read into a field.
namespace dialogue {

void ask(Console& console, std::string_view question);

// The next console line as a field of `width` characters (std::string::npos:
// the whole line). The end of the console input ends the run with the
// end-of-file report.
std::string answer(Console& console, std::size_t width, SourcePlace where = SourcePlace::current());

}  // namespace dialogue
}  // namespace probe
