/*
 * Composes the expected record by walking the layout once with a single index. The values drive
 * the walk: each takes the next data element, field() formats it by that element's kind, and the
 * controls lambda then carries the index over whatever stands before the next data element.
 */
#include "ReferenceRecord.h"

#include <cmath>

#include "text/writing/FixedReference.h"

namespace probe::fuzzing {
namespace {

std::string rightJustified(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

std::string fixedField(double value, int width, int decimals) {
  if (std::isnan(value)) return rightJustified("NaN", width);
  if (std::isinf(value)) {
    // "+Inf" needs four columns, so at width 3 the sign is dropped; "-Inf" keeps its sign and
    // becomes "***".
    if (value > 0 && width == 3) return "Inf";
    return rightJustified(value > 0 ? "+Inf" : "-Inf", width);
  }
  return reference::fixed(value, width, decimals);
}

std::string field(const RefElement& e, const RefValue& v) {
  switch (e.kind) {
    case RefElement::text:
      return v.text;
    case RefElement::textWidth: {
      // At width 3, "abcd" is cut to "abc" and "ab" is padded to " ab".
      const auto w = static_cast<std::size_t>(e.width);
      return v.text.size() >= w ? v.text.substr(0, w)
                                : std::string(w - v.text.size(), ' ') + v.text;
    }
    case RefElement::integer:
      return rightJustified(std::to_string(v.integer), e.width);
    default:
      return fixedField(v.real, e.width, e.decimals);
  }
}

}  // namespace

std::string referenceRecord(const std::vector<RefElement>& layout,
                            const std::vector<RefValue>& values, bool& lineEnd) {
  std::string out;
  lineEnd = true;
  std::size_t next = 0;
  auto controls = [&] {
    for (; next < layout.size() && !layout[next].isData(); ++next) {
      const RefElement& e = layout[next];
      if (e.kind == RefElement::blanks) out.append(static_cast<std::size_t>(e.width), ' ');
      if (e.kind == RefElement::quoted) out += e.literal;
      if (e.kind == RefElement::noLineEnd) lineEnd = false;
    }
  };
  controls();
  for (const RefValue& v : values) {
    // Needs no more values than the layout has data elements: a surplus one would index past the
    // end.
    out += field(layout[next++], v);
    controls();
  }
  return out;
}

}  // namespace probe::fuzzing
