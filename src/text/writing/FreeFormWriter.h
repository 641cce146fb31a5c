#pragma once

#include <cstdint>
#include <string_view>

#include "text/files/OutputFile.h"

namespace probe {

// Composes one free-form record at a time: a leading blank, one blank between
// items, none between two texts in a row; integers in the fewest digits,
// logicals as "T" or "F", single-precision reals in their shortest form.
class FreeFormWriter {
 public:
  explicit FreeFormWriter(OutputFile& destination) : destination_(&destination) {}

  FreeFormWriter& beginRecord();
  FreeFormWriter& addText(std::string_view text);
  FreeFormWriter& addInteger(std::int32_t value);
  FreeFormWriter& addLogical(bool value);
  FreeFormWriter& addReal(float value);
  void endRecord();

 private:
  enum class Last : unsigned char { none, text, other };
  void separate(bool isText);

  OutputFile* destination_;
  Last last_ = Last::none;
};

}  // namespace probe
