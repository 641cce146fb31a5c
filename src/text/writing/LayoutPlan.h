#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/writing/FixedFormat.h"
#include "text/writing/LayoutElement.h"

namespace probe {

// A layout unrolled once, when it is parsed: its data fields in order, each
// with the fixed text (blanks and quoted text) written before it. A record is
// composed straight down this list, without carrying out groups and repeat
// counts again for every record.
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
    // fW.D compiled for this width and decimals, where there is one.
    FixedFormatter fixed = nullptr;
  };

  // Unrolls the parsed elements into `plan`; false when the record would be
  // unreasonably long (hundreds of fields, kilobytes of fixed text).
  static bool of(std::span<const LayoutElement> elements, std::string_view literals,
                 LayoutPlan& plan);

  // The data fields; the steps are one more.
  std::size_t fields() const { return steps_.size() - 1; }
  const Step& step(std::size_t k) const { return steps_[k]; }
  std::string_view text(const Step& s) const {
    return std::string_view(text_.data() + s.textOffset, s.textLength);
  }
  // The characters of a record with every field filled, leaving out the
  // texts of "a" fields, which are as wide as their items.
  std::size_t width() const { return width_; }

 private:
  std::vector<Step> steps_{Step{}};
  std::string text_;
  std::size_t width_ = 0;
};

}  // namespace probe
