#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/writing/LayoutPlan.h"

namespace probe {

// A layout string such as "(f10.3,3f12.5,3x,a)", parsed once and unrolled
// into the fields and fixed text of one record (LayoutPlan): groups and
// repeat counts are carried out at parse time, never again per record.
class Layout {
 public:
  // The program's layouts are constants: a malformed one, or one whose
  // record would be unreasonably long, is a programming error and aborts.
  static Layout parse(std::string_view layoutString);

  const LayoutPlan& plan() const { return plan_; }

  // Deepest nesting of groups a layout may have.
  static constexpr int maxDepth = 16;

 private:
  LayoutPlan plan_;
};

}  // namespace probe
