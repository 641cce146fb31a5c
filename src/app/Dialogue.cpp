#include "app/Dialogue.h"

#include "output/Layouts.h"
#include "text/files/RunEnd.h"
#include "text/reading/ReadOutcome.h"
#include "text/writing/LayoutFormatter.h"

namespace probe::dialogue {

// With its single item the question's record ends before the "$": the
// answer is typed on the line below.
void ask(Console& console, std::string_view question) {
  LayoutFormatter::write(console.out(), layouts::question, {question});
}

std::string answer(Console& console, std::size_t width, SourcePlace where) {
  std::string field(width == std::string::npos ? 0 : width, ' ');
  endUnlessRead(LayoutFormatter::read(console.in(), field, width), locusOf(console.in(), where));
  return field;
}

}  // namespace probe::dialogue
