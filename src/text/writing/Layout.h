#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/writing/LayoutPlan.h"

namespace probe {

// A layout string such as "(f10.3,3f12.5,3x,a)", parsed once into a compact
// list of elements. Groups and repeat counts are kept; walking the layout
// visits every repeated field or group as often as its count says.
class Layout {
 public:
  struct Element {
    enum class Kind : unsigned char {
      text,        // "a": as wide as the item
      textWidth,   // "aN"
      integer,     // "iN"
      fixed,       // "fW.D"
      blanks,      // "NX"
      literal,     // quoted text
      noLineEnd,   // "$"
      groupStart,  // "N(" ... ; `count` repeats, `jump` is the matching end
      groupEnd,    // ")"; `jump` is the matching start
    };
    Kind kind;
    std::uint16_t width = 0;          // N of aN, iN, NX; W of fW.D
    std::uint16_t decimals = 0;       // D of fW.D
    std::uint32_t count = 1;          // repeat count of a data field or a group
    std::uint32_t jump = 0;           // index of the matching group end or start
    std::uint32_t literalOffset = 0;  // quoted text: where it starts in `literals`
    std::uint32_t literalLength = 0;
  };

  static Layout parse(std::string_view layoutString);

  const std::vector<Element>& elements() const { return elements_; }
  std::string_view literal(const Element& e) const {
    return std::string_view(literals_).substr(e.literalOffset, e.literalLength);
  }
  // Index of the last top-level group, where a record that runs out of data
  // fields starts again; 0 when there is none.
  std::size_t restartIndex() const { return restart_; }

  // What one walk through the whole layout writes, leaving out the items of
  // "a" fields, and how many data fields it visits: the size bound of a record
  // that is reserved before composing it.
  std::size_t walkWidth() const { return walkWidth_; }
  std::size_t fieldsPerWalk() const { return fieldsPerWalk_; }

  // One walk unrolled, to compose records that need no more.
  const LayoutPlan& plan() const { return plan_; }

  // Deepest nesting of groups a layout may have.
  static constexpr int maxDepth = 16;

 private:
  std::vector<Element> elements_;
  std::string literals_;
  std::size_t restart_ = 0;
  std::size_t walkWidth_ = 0;
  std::size_t fieldsPerWalk_ = 0;
  LayoutPlan plan_;
};

}  // namespace probe
