#include "text/writing/LayoutFormatter.h"

#include "text/reading/FreeFormReader.h"
#include "text/writing/LayoutRecord.h"

namespace probe {

void LayoutFormatter::write(OutputFile& destination, const Layout& layout,
                            std::initializer_list<LayoutItem> items) {
  char* const start = destination.reserve(layoutRecordBound(layout, items.begin(), items.size()));
  bool lineEnd = true;
  char* end = composeLayoutRecord(start, layout, items.begin(), items.size(), lineEnd);
  // The bound has room for the line end too: written here, it needs no
  // reservation of its own.
  if (lineEnd) *end++ = '\n';
  destination.commit(end);
  destination.endRecord(false);
}

bool LayoutFormatter::format(std::string& record, const Layout& layout,
                             std::initializer_list<LayoutItem> items) {
  record.resize(layoutRecordBound(layout, items.begin(), items.size()));
  bool lineEnd = true;
  const char* const end =
      composeLayoutRecord(record.data(), layout, items.begin(), items.size(), lineEnd);
  record.resize(static_cast<std::size_t>(end - record.data()));
  return lineEnd;
}

// Under "(a,a)" and "(a,a,a,$)" the first "a" takes the field and the next
// data field, having no item, ends the read.
ReadOutcome LayoutFormatter::read(LineInput& source, std::string& field, std::size_t width) {
  return FreeFormReader::readLine(source, field, width);
}

}  // namespace probe
