#include "text/FreeFormReader.h"
#include "text/LayoutFormatter.h"

namespace probe {

// Kept apart from the writing side so that composing records does not pull
// in the reader. Under "(a,a)" and "(a,a,a,$)" the first "a" takes the field
// and the next data field, having no item, ends the read: the line input.
ReadOutcome LayoutFormatter::read(LineInput& source, const Layout& /*layout*/, std::string& field,
                                  std::size_t width) {
  return FreeFormReader::readLine(source, field, width);
}

}  // namespace probe
