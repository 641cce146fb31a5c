#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/writing/FixedFormat.h"

namespace probe {

class Layout;

// One walk through a layout, unrolled once when the layout is parsed: its
// data fields in order, each with the fixed text (blanks and quoted text)
// written before it. A record of no more items than the walk has fields is
// then composed straight down this list, without carrying out groups and
// repeat counts again for every record.
class LayoutPlan {
 public:
  struct Step {
    enum class Field : unsigned char { none, text, textWidth, integer, fixed };
    std::uint32_t textOffset = 0;  // the fixed text before the field, in `text`
    std::uint32_t textLength = 0;
    bool noLineEnd = false;     // a "$" stands among that text
    Field field = Field::none;  // none: the text after the last field
    std::uint16_t width = 0;
    std::uint16_t decimals = 0;
    FixedFormatter fixed =
        nullptr;  // fW.D compiled for this width and decimals, where there is one
  };

  // The plan of `layout`; an empty one when the unrolled walk would be long
  // (a layout with large repeat counts keeps being walked).
  static LayoutPlan of(const Layout& layout);

  bool empty() const { return steps_.empty(); }
  // The data fields of one walk; the steps are one more.
  std::size_t fields() const { return steps_.empty() ? 0 : steps_.size() - 1; }
  const Step& step(std::size_t k) const { return steps_[k]; }
  std::string_view text(const Step& s) const {
    return std::string_view(text_.data() + s.textOffset, s.textLength);
  }

 private:
  std::vector<Step> steps_;
  std::string text_;
};

}  // namespace probe
