#pragma once

#include <array>
#include <cstdint>

namespace probe {

// The nine values of a position record.
struct RecordValues {
  std::int32_t hours = 0;
  std::int32_t minutes = 0;
  std::array<double, 7> reals{};  // seconds, commanded az/el, two unused, actual az/el
};

}  // namespace probe
