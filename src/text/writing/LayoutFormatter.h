#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "text/files/LineInput.h"
#include "text/files/OutputFile.h"
#include "text/reading/ReadOutcome.h"
#include "text/writing/Layout.h"
#include "text/writing/LayoutItem.h"

namespace probe {

// Composes records under a parsed layout, and reads a line under "(a,a)".
class LayoutFormatter {
 public:
  static Layout parse(std::string_view layoutString) { return Layout::parse(layoutString); }

  // Composes one record from the items into the destination's buffer and ends
  // it: with a line end, unless a "$" was carried out. The record stops at the
  // first data field that has no item left.
  static void write(OutputFile& destination, const Layout& layout,
                    std::initializer_list<LayoutItem> items);

  // The same record composed into `record`; returns whether it ends with a
  // line end (the line end itself is not added).
  static bool format(std::string& record, const Layout& layout,
                     std::initializer_list<LayoutItem> items);

  // Reads the next line of the source into `field` of `width` characters,
  // as under "(a,a)" or "(a,a,a,$)", which read alike: the line input of
  // free-form reading.
  static ReadOutcome read(LineInput& source, std::string& field, std::size_t width);
};

}  // namespace probe
