#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace probe {

// One item of a layout-driven record: a text, an integer, or a real held in
// double or in single precision.
struct LayoutItem {
  enum class Kind : unsigned char { text, integer, real, single };

  LayoutItem(std::string_view t) : kind(Kind::text), text(t) {}
  LayoutItem(const char* t) : kind(Kind::text), text(t) {}
  LayoutItem(const std::string& t) : kind(Kind::text), text(t) {}
  LayoutItem(std::int32_t i) : kind(Kind::integer), integer(i) {}
  LayoutItem(double d) : kind(Kind::real), real(d) {}
  LayoutItem(float f) : kind(Kind::single), single(f) {}

  Kind kind;
  union {
    std::string_view text;
    std::int32_t integer;
    double real;
    float single;
  };
};

}  // namespace probe
