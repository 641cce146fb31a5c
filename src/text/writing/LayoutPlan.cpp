/*
 * Flattens a parsed element list into steps, each a run of fixed text followed by one data field.
 * Blanks and quoted text gather in one shared string while a pending step remembers where its run
 * began; a data field closes that run, stores the step and opens the next. A last step without a
 * field takes whatever text follows. For "(f10.3,3x,a)" the steps are the f field with no text,
 * the a field after three blanks, and an empty closing step; the width is 10 + 3 = 13.
 */
#include "text/writing/LayoutPlan.h"

namespace probe {
namespace {

using Element = LayoutElement;
using Kind = Element::Kind;
using Field = LayoutPlan::Step::Field;

// Beyond these a record is not one this program could mean.
constexpr std::size_t maxFields = 256;
constexpr std::size_t maxText = 4096;

class Unroller {
 public:
  Unroller(std::span<const Element> elements, std::string_view literals)
      : elements_(elements), literals_(literals) {}

  // The widths of the data fields that have one, "a" fields left out.
  std::size_t fieldWidths() const { return fieldWidths_; }

  // False when the record is too long.
  bool unroll(std::vector<LayoutPlan::Step>& steps, std::string& text) {
    steps_ = &steps;
    text_ = &text;
    current_.textOffset = 0;
    if (!unroll(0, elements_.size())) return false;
    current_.field = Field::none;
    current_.textLength = static_cast<std::uint32_t>(text.size()) - current_.textOffset;
    steps.push_back(current_);
    return true;
  }

 private:
  bool unroll(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const Element& e = elements_[i];
      switch (e.kind) {
        case Kind::groupStart:
          // Each repeat walks the group's body again, from after its start to before its end.
          for (std::uint32_t n = 0; n < e.count; ++n) {
            if (!unroll(i + 1, e.jump)) return false;
          }
          i = e.jump;  // past the group's end
          break;
        case Kind::text:
          if (!fields(e, Field::text)) return false;
          break;
        case Kind::textWidth:
          if (!fields(e, Field::textWidth)) return false;
          break;
        case Kind::integer:
          if (!fields(e, Field::integer)) return false;
          break;
        case Kind::fixed:
          if (!fields(e, Field::fixed)) return false;
          break;
        case Kind::blanks:
          if (text_->size() + e.width > maxText) return false;
          text_->append(e.width, ' ');
          break;
        case Kind::literal:
          if (text_->size() + e.literalLength > maxText) return false;
          text_->append(literals_.substr(e.literalOffset, e.literalLength));
          break;
        case Kind::noLineEnd:
          current_.noLineEnd = true;
          break;
        case Kind::groupEnd:
          break;
      }
    }
    return true;
  }

  // The field `count` times, each closing the text before it.
  bool fields(const Element& e, Field field) {
    for (std::uint32_t n = 0; n < e.count; ++n) {
      // One place is kept for the closing step: at most 255 fields and that step make 256.
      // Checking inside the loop stops a huge repeat count early instead of filling memory.
      if (steps_->size() + 1 >= maxFields) return false;
      current_.field = field;
      current_.width = e.width;
      if (field != Field::text) fieldWidths_ += e.width;
      current_.decimals = e.decimals;
      if (field == Field::fixed) current_.fixed = fixedFormatterFor(e.width, e.decimals);
      current_.textLength = static_cast<std::uint32_t>(text_->size()) - current_.textOffset;
      steps_->push_back(current_);
      // A fresh step also clears noLineEnd, so a "$" belongs only to the step whose text it stands
      // in.
      current_ = LayoutPlan::Step{};
      current_.textOffset = static_cast<std::uint32_t>(text_->size());
    }
    return true;
  }

  std::span<const Element> elements_;
  std::string_view literals_;
  std::vector<LayoutPlan::Step>* steps_ = nullptr;
  std::string* text_ = nullptr;
  LayoutPlan::Step current_;
  std::size_t fieldWidths_ = 0;
};

}  // namespace

bool LayoutPlan::of(std::span<const LayoutElement> elements, std::string_view literals,
                    LayoutPlan& plan) {
  // A new plan holds one empty step, which must go first. On false the plan is left partly filled
  // and must not be used.
  plan.steps_.clear();
  plan.text_.clear();
  Unroller unroller(elements, literals);
  if (!unroller.unroll(plan.steps_, plan.text_)) return false;
  plan.width_ = plan.text_.size() + unroller.fieldWidths();
  plan.steps_.shrink_to_fit();
  plan.text_.shrink_to_fit();
  return true;
}

}  // namespace probe
