#include "text/writing/LayoutRecord.h"

#include <cstdio>
#include <cstdlib>

#include "text/writing/FixedFormat.h"
#include "text/writing/ShortCopy.h"

namespace probe {
namespace {

using Element = Layout::Element;
using Kind = Element::Kind;

// The program's items always match their fields: a mismatch is a programming
// error.
[[noreturn]] void misuse(const char* why) {
  std::fprintf(stderr, "layout-driven record: %s\n", why);
  std::abort();
}

bool isDataField(Kind kind) {
  return kind == Kind::text || kind == Kind::textWidth || kind == Kind::integer ||
         kind == Kind::fixed;
}

// Walks a layout: carries out control elements and hands out the data
// fields, each as often as its repeat count and its groups say.
class Walker {
 public:
  explicit Walker(const Layout& layout)
      : elements_(layout.elements().data()), size_(layout.elements().size()), layout_(layout) {}

  // Carries out the control elements up to the next data field and returns
  // that field, or nullptr at the end of the layout. The field counts as
  // taken: the next call moves past it.
  const Element* advance(char*& out, bool& noLineEnd) {
    for (; index_ < size_; ++index_) {
      const Element& e = elements_[index_];
      if (isDataField(e.kind)) {
        if (e.count == 1) {
          ++index_;
        } else {
          if (fieldLeft_ == 0) fieldLeft_ = e.count;
          if (--fieldLeft_ == 0) ++index_;
        }
        return &e;
      }
      carryOut(e, out, noLineEnd);
    }
    return nullptr;
  }

  void restart() {
    index_ = layout_.restartIndex();
    fieldLeft_ = 0;
    depth_ = 0;
  }

 private:
  void carryOut(const Element& e, char*& out, bool& noLineEnd) {
    switch (e.kind) {
      case Kind::blanks:
        out = fillBlanks(out, e.width);
        break;
      case Kind::literal: {
        const std::string_view text = layout_.literal(e);
        out = copyChars(out, text.data(), text.size());
        break;
      }
      case Kind::noLineEnd:
        noLineEnd = true;
        break;
      case Kind::groupStart:
        groupLeft_[depth_++] = e.count;
        break;
      case Kind::groupEnd:
        if (--groupLeft_[depth_ - 1] != 0) {
          index_ = e.jump;  // the group's start; the loop's step enters its body
        } else {
          --depth_;
        }
        break;
      default:
        break;
    }
  }

  const Element* elements_;
  std::size_t size_;
  const Layout& layout_;
  std::size_t index_ = 0;
  std::uint32_t fieldLeft_ = 0;  // repetitions of the current data field still to come
  int depth_ = 0;
  std::uint32_t groupLeft_[Layout::maxDepth];  // repetitions of each open group
};

using Field = LayoutPlan::Step::Field;

Field fieldOf(Kind kind) {
  switch (kind) {
    case Kind::text:
      return Field::text;
    case Kind::textWidth:
      return Field::textWidth;
    case Kind::integer:
      return Field::integer;
    case Kind::fixed:
      return Field::fixed;
    default:
      return Field::none;
  }
}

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

char* render(char* out, const Element& field, const LayoutItem& item) {
  return render(out, fieldOf(field.kind), field.width, field.decimals, item);
}

// The record straight down the plan: its items are no more than one walk's
// fields.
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
    if (k == count) break;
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
  // Every restarted record takes at least one item and writes at most one
  // whole walk and a line end.
  const std::size_t walks = count > layout.fieldsPerWalk() ? 1 + count : 1;
  return texts + walks * (layout.walkWidth() + 1);
}

char* composeLayoutRecord(char* out, const Layout& layout, const LayoutItem* items,
                          std::size_t count, bool& lineEnd) {
  const LayoutPlan& plan = layout.plan();
  if (!plan.empty() && count <= plan.fields())
    return composePlanned(out, plan, items, count, lineEnd);
  return walkLayoutRecord(out, layout, items, count, lineEnd);
}

char* walkLayoutRecord(char* out, const Layout& layout, const LayoutItem* items, std::size_t count,
                       bool& lineEnd) {
  Walker walker(layout);
  bool noLineEnd = false;
  for (std::size_t k = 0;; ++k) {
    const Element* field = walker.advance(out, noLineEnd);
    if (k == count) break;
    if (field == nullptr) {
      // Items are left but no data field: the record ends, and a new one
      // starts again from the last top-level group.
      *out++ = '\n';
      noLineEnd = false;
      walker.restart();
      field = walker.advance(out, noLineEnd);
      if (field == nullptr) misuse("more items than the layout has data fields");
    }
    out = render(out, *field, items[k]);
  }
  lineEnd = !noLineEnd;
  return out;
}

}  // namespace probe
