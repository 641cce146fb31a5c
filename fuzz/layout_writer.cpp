// Records composed under each of the program's layouts from random values,
// compared with the reference composer: exact fW.D rounding, asterisks for
// values too wide, aN cutting and padding, literals, blanks, the "$" rule,
// a record that stops at the first field without a value, and a record that
// stays within the size reserved for it.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Check.h"
#include "ReferenceRecord.h"
#include "text/writing/Layout.h"
#include "text/writing/LayoutItem.h"
#include "text/writing/LayoutRecord.h"

using namespace probe;
using fuzzing::RefElement;
using fuzzing::RefValue;

namespace {

// One layout in two forms: the text that Layout::parse takes, and the same layout as elements for
// the reference composer. Both must be edited together, since a difference between them shows up
// as a failed record comparison.
struct ProgramLayout {
  const char* text;
  std::vector<RefElement> elements;
};

RefElement a() { return {RefElement::text}; }
RefElement aw(int w) { return {RefElement::textWidth, w}; }
RefElement i(int w) { return {RefElement::integer, w}; }
RefElement f(int w, int d) { return {RefElement::fixed, w, d}; }
// Stands for the same fW.D text as f(), but makes the fuzz target pass the value as a float
// instead of a double.
RefElement fSingle(int w, int d) { return {RefElement::single, w, d}; }
RefElement x(int n) { return {RefElement::blanks, n}; }
// The two zeros fill width and decimals so that the text lands in literal.
RefElement quoted(const char* t) { return {RefElement::quoted, 0, 0, t}; }
RefElement dollar() { return {RefElement::noLineEnd}; }

const std::vector<ProgramLayout>& programLayouts() {
  // Repeat counts and groups are expanded by hand: 3f12.5 becomes three f(12, 5), and 2(f6.2,i3)
  // becomes four elements. Every entry needs at least one data element, because the target draws
  // its number of values from 1 up to the number of data fields.
  static const std::vector<ProgramLayout> layouts{
      {"(a,a)", {a(), a()}},
      {"(a,a,a,$)", {a(), a(), a(), dollar()}},
      {"(f10.3,3f12.5,3x,a)", {f(10, 3), f(12, 5), f(12, 5), f(12, 5), x(3), a()}},
      {"(a,f4.1,a,f8.4,a)", {a(), f(4, 1), a(), f(8, 4), a()}},
      {"(a,f4.1,a,f4.1,a,f8.4,a)", {a(), f(4, 1), a(), f(4, 1), a(), f(8, 4), a()}},
      {"(a,f9.2,a,f9.2,a)", {a(), f(9, 2), a(), f(9, 2), a()}},
      {"(a,i4,a)", {a(), i(4), a()}},
      {"(1x,a,' (',f9.2,' , ',f6.2,' )')",
       {x(1), a(), quoted(" ("), f(9, 2), quoted(" , "), f(6, 2), quoted(" )")}},
      {"(' Report:',i5,i3,i6,3x,2(f6.2,i3))",
       {quoted(" Report:"), i(5), i(3), i(6), x(3), f(6, 2), i(3), f(6, 2), i(3)}},
      {"(i4,14x,a3,18x,a3)", {i(4), x(14), aw(3), x(18), aw(3)}},
      {"(a,f9.3)", {a(), f(9, 3)}},
      {"(a,f11.3,a,f6.2)", {a(), f(11, 3), a(), fSingle(6, 2)}},
      {"(a,a,a,i4,a)", {a(), a(), a(), i(4), a()}},
      {"('time since switch when peak error <= 3.0 arcsec reached =',f6.3,' sec')",
       {quoted("time since switch when peak error <= 3.0 arcsec reached ="), f(6, 3),
        quoted(" sec")}},
  };
  return layouts;
}

// Parsed once, in the order of programLayouts(), so that one index picks the same layout from both
// lists.
const std::vector<Layout>& parsedLayouts() {
  static const std::vector<Layout> parsed = [] {
    std::vector<Layout> v;
    for (const auto& l : programLayouts()) v.push_back(Layout::parse(l.text));
    return v;
  }();
  return parsed;
}

// Reals from every region that matters: any bit pattern, everyday decimals a
// few ulps off, exact ties, and the special values.
double realFrom(FuzzedDataProvider& in, int decimals) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    case 1: {
      // A whole number of at most 11 digits, which a double holds exactly, over a power of ten:
      // 12345 and 3 give 12.345, for example.
      double v =
          static_cast<double>(in.ConsumeIntegralInRange<std::int64_t>(-99999999999, 99999999999)) /
          std::pow(10.0, in.ConsumeIntegralInRange(0, 12));
      // The sign of n gives the direction and its size the number of steps, so the loop counts
      // towards zero from either side.
      for (int n = in.ConsumeIntegralInRange(-3, 3); n != 0; n += n > 0 ? -1 : 1) {
        v = std::nextafter(v, n > 0 ? INFINITY : -INFINITY);
      }
      return v;
    }
    case 2: {
      // Setting the lowest bit makes the number odd, negative ones included, so the power of two
      // below never cancels out.
      const auto odd =
          static_cast<double>(in.ConsumeIntegralInRange<std::int64_t>(-(1LL << 40), 1LL << 40) | 1);
      // With an extra shift of 0 the value is an exact tie at the last decimal: for decimals = 2,
      // 1 / 2^3 = 0.125 lies halfway between 0.12 and 0.13. Larger shifts give values that are not
      // ties but still have an exact binary form, such as 1 / 2^4 = 0.0625.
      return std::ldexp(odd, -(decimals + 1 + in.ConsumeIntegralInRange(0, 3)));
    }
    default: {
      static const double specials[] = {0.0,
                                        -0.0,
                                        INFINITY,
                                        -INFINITY,
                                        NAN,
                                        -NAN,
                                        std::numeric_limits<double>::max(),
                                        std::numeric_limits<double>::denorm_min(),
                                        -std::numeric_limits<double>::denorm_min()};
      return specials[in.ConsumeIntegralInRange<std::size_t>(0, std::size(specials) - 1)];
    }
  }
}

}  // namespace

// Draws a layout and values for its leading data fields, then composes the record twice, through
// the parsed layout and through the reference, and compares text and line end. Once the input runs
// out the provider returns the low end of each range, so even an empty input tests the first
// layout with one value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t which = in.ConsumeIntegralInRange<std::size_t>(0, programLayouts().size() - 1);
  const ProgramLayout& layout = programLayouts()[which];

  std::vector<const RefElement*> fields;
  for (const RefElement& e : layout.elements) {
    if (e.isData()) fields.push_back(&e);
  }
  // Fewer values than fields is a case of its own: the record must then stop at the first field
  // left without one.
  const std::size_t count = in.ConsumeIntegralInRange<std::size_t>(1, fields.size());

  // Sized once and not resized afterwards: the text items are built from views into these strings,
  // which a reallocation could move.
  std::vector<RefValue> values(count);
  std::vector<LayoutItem> items;
  items.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    RefValue& v = values[k];
    switch (fields[k]->kind) {
      case RefElement::text:
      case RefElement::textWidth:
        v.text = in.ConsumeRandomLengthString(24);
        items.emplace_back(std::string_view(v.text));
        break;
      case RefElement::integer:
        // The full range mostly overflows the narrow fields, while -999 to 9999 stays around their
        // limits: both ends just fit i4 and are too wide for i3.
        v.integer = in.ConsumeBool() ? in.ConsumeIntegral<std::int32_t>()
                                     : in.ConsumeIntegralInRange(-999, 9999);
        items.emplace_back(v.integer);
        break;
      case RefElement::fixed:
        v.real = realFrom(in, fields[k]->decimals);
        items.emplace_back(v.real);
        break;
      default: {
        // Narrowed before it is stored, so that the reference formats exactly the number the item
        // receives, widened back to double.
        const auto single = static_cast<float>(realFrom(in, fields[k]->decimals));
        v.real = single;
        items.emplace_back(single);
        break;
      }
    }
  }

  bool expectedLineEnd = true;
  const std::string expected = fuzzing::referenceRecord(layout.elements, values, expectedLineEnd);

  const Layout& parsed = parsedLayouts()[which];
  const std::size_t bound = layoutRecordBound(parsed, items.data(), items.size());
  // Exactly the reserved room: writing past it is a heap overflow.
  const auto room = std::make_unique<char[]>(bound);
  bool lineEnd = true;
  const char* end = composeLayoutRecord(room.get(), parsed, items.data(), items.size(), lineEnd);
  // The length comes from the returned end pointer, not from a terminator, so NUL bytes in text
  // values take part in the comparison.
  const std::string actual(room.get(), static_cast<std::size_t>(end - room.get()));

  FUZZ_CHECK(actual == expected, "under %s:\n  got      |%s|\n  expected |%s|", layout.text,
             actual.c_str(), expected.c_str());
  // Under (a,a,a,$), two items stop the record before the "$" and the line end stays true; three
  // items reach it and make it false.
  FUZZ_CHECK(lineEnd == expectedLineEnd, "under %s with %zu items: line end %d", layout.text, count,
             lineEnd);
  return 0;
}
