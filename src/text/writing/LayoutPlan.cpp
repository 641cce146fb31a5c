#include "text/writing/LayoutPlan.h"

#include "text/writing/Layout.h"

namespace probe {
namespace {

using Element = Layout::Element;
using Kind = Element::Kind;
using Field = LayoutPlan::Step::Field;

// Beyond these a plan would cost more memory than walking costs time.
constexpr std::size_t maxFields = 256;
constexpr std::size_t maxText = 4096;

class Unroller {
 public:
  explicit Unroller(const Layout& layout) : layout_(layout), elements_(layout.elements()) {}

  // False when the walk is too long for a plan.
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
          text_->append(layout_.literal(e));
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
      if (steps_->size() + 1 >= maxFields) return false;
      current_.field = field;
      current_.width = e.width;
      current_.decimals = e.decimals;
      if (field == Field::fixed) current_.fixed = fixedFormatterFor(e.width, e.decimals);
      current_.textLength = static_cast<std::uint32_t>(text_->size()) - current_.textOffset;
      steps_->push_back(current_);
      current_ = LayoutPlan::Step{};
      current_.textOffset = static_cast<std::uint32_t>(text_->size());
    }
    return true;
  }

  const Layout& layout_;
  const std::vector<Element>& elements_;
  std::vector<LayoutPlan::Step>* steps_ = nullptr;
  std::string* text_ = nullptr;
  LayoutPlan::Step current_;
};

}  // namespace

LayoutPlan LayoutPlan::of(const Layout& layout) {
  LayoutPlan plan;
  if (!Unroller(layout).unroll(plan.steps_, plan.text_)) {
    plan.steps_.clear();
    plan.text_.clear();
  }
  plan.steps_.shrink_to_fit();
  plan.text_.shrink_to_fit();
  return plan;
}

}  // namespace probe
