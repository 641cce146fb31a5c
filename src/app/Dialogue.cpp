#include "app/Dialogue.h"

#include "text/Console.h"
#include "text/LayoutFormatter.h"
#include "text/RunEnd.h"

namespace probe::dialogue {
namespace {

// With its single item the question's record ends before the "$": the
// answer is typed on the line below.
const Layout& questionLayout() {
  static const Layout layout = Layout::parse("(a,a,a,$)");
  return layout;
}

const Layout& answerLayout() {
  static const Layout layout = Layout::parse("(a,a)");
  return layout;
}

}  // namespace

void ask(std::string_view question) {
  LayoutFormatter::write(console::out(), questionLayout(), {question});
}

std::string answer(std::size_t width, SourcePlace where) {
  std::string field(width == std::string::npos ? 0 : width, ' ');
  if (LayoutFormatter::read(console::in(), answerLayout(), field, width).status ==
      ReadOutcome::endOfFile) {
    fatalReport(locusOf(console::in(), where), "End of file");
  }
  return field;
}

}  // namespace probe::dialogue
