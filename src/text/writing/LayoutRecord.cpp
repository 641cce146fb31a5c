/*
 * Composes one record by walking the plan's steps and the items side by side: item k goes to step
 * k, after that step's fixed text. The caller first asks for the bound, provides that much room
 * and then composes, which relies on that room. An item of the wrong kind, or one too many, prints
 * a reason and aborts.
 */
#include "text/writing/LayoutRecord.h"

#include <cstdio>
#include <cstdlib>

#include "text/writing/FixedFormat.h"
#include "text/writing/ShortCopy.h"

namespace probe {
namespace {

// The program's items always match their fields: a mismatch is a programming
// error.
[[noreturn]] void misuse(const char* why) {
  std::fprintf(stderr, "layout-driven record: %s\n", why);
  std::abort();
}

using Field = LayoutPlan::Step::Field;

char* render(char* out, Field field, int width, int decimals, const LayoutItem& item) {
  switch (field) {
    case Field::fixed:
      if (item.kind == LayoutItem::Kind::real) return formatFixed(out, item.real, width, decimals);
      // Widening a single-precision value to double is exact.
      if (item.kind == LayoutItem::Kind::single) {
        return formatFixed(out, static_cast<double>(item.single), width, decimals);
      }
      misuse("\"fW.D\" needs a real item");
    case Field::text:
      if (item.kind != LayoutItem::Kind::text) misuse("\"a\" needs a text item");
      return copyChars(out, item.text.data(), item.text.size());
    case Field::textWidth: {
      if (item.kind != LayoutItem::Kind::text) misuse("\"aN\" needs a text item");
      const std::size_t w = static_cast<std::size_t>(width);
      const std::size_t length = item.text.size();
      // A long text keeps its first w characters, a short one is moved right: under "a5",
      // "abcdefg" gives "abcde" and "abc" gets two blanks before it.
      if (length >= w) return copyChars(out, item.text.data(), w);
      return copyChars(fillBlanks(out, w - length), item.text.data(), length);
    }
    case Field::integer:
      if (item.kind != LayoutItem::Kind::integer) misuse("\"iN\" needs an integer item");
      return formatInteger(out, item.integer, width);
    case Field::none:
      break;
  }
  return out;
}

char* composePlanned(char* out, const LayoutPlan& plan, const LayoutItem* items, std::size_t count,
                     bool& lineEnd) {
  bool noLineEnd = false;
  for (std::size_t k = 0;; ++k) {
    const LayoutPlan::Step& step = plan.step(k);
    // Most fields follow one another without text between them.
    if (step.textLength != 0) {
      const std::string_view text = plan.text(step);
      out = copyChars(out, text.data(), text.size());
    }
    noLineEnd |= step.noLineEnd;
    // Leaving here, after the text but before the field, still writes the fixed text ahead of the
    // first field without an item, and counts a "$" only if it was reached. As count is at most
    // fields(), step k exists.
    if (k == count) break;
    // The compiled formatter is used for doubles only; a single-precision item goes through
    // render, which widens it.
    if (step.fixed != nullptr && items[k].kind == LayoutItem::Kind::real) {
      out = step.fixed(out, items[k].real);
    } else {
      out = render(out, step.field, step.width, step.decimals, items[k]);
    }
  }
  lineEnd = !noLineEnd;
  return out;
}

}  // namespace

std::size_t layoutRecordBound(const Layout& layout, const LayoutItem* items, std::size_t count) {
  std::size_t texts = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (items[k].kind == LayoutItem::Kind::text) texts += items[k].text.size();
  }
  // An "aN" field counts both its width and its item's text, so this may exceed the record.
  // "(a,i5)" with "abc" and 7 gives 3 + 5 + 1 = 9.
  return texts + layout.plan().width() + 1;
}

char* composeLayoutRecord(char* out, const Layout& layout, const LayoutItem* items,
                          std::size_t count, bool& lineEnd) {
  const LayoutPlan& plan = layout.plan();
  if (count > plan.fields()) misuse("more items than the layout has data fields");
  return composePlanned(out, plan, items, count, lineEnd);
}

}  // namespace probe
