#pragma once

#include <cstddef>

#include "text/writing/Layout.h"
#include "text/writing/LayoutItem.h"

namespace probe {

// The most characters that composing `count` items under `layout` writes,
// line ends between restarted records included, and one more for the
// record's own line end.
std::size_t layoutRecordBound(const Layout& layout, const LayoutItem* items, std::size_t count);

// Composes the record of `count` items under `layout` into `out`, which has
// room for layoutRecordBound characters, and returns its end. `lineEnd` tells
// whether the record ends with a line end (not written), that is, whether no
// "$" was carried out.
// A record of no more items than one walk has fields goes straight down the
// layout's plan; any other is composed by walking the layout.
char* composeLayoutRecord(char* out, const Layout& layout, const LayoutItem* items,
                          std::size_t count, bool& lineEnd);

// The same record always by walking the layout, as a test compares them.
char* walkLayoutRecord(char* out, const Layout& layout, const LayoutItem* items, std::size_t count,
                       bool& lineEnd);

}  // namespace probe
