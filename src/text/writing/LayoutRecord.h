#pragma once

#include <cstddef>

#include "text/writing/Layout.h"
#include "text/writing/LayoutItem.h"

namespace probe {

// The most characters that composing `count` items under `layout` writes,
// and one more for the record's line end.
std::size_t layoutRecordBound(const Layout& layout, const LayoutItem* items, std::size_t count);

// Composes the record of `count` items under `layout` into `out`, which has
// room for layoutRecordBound characters, and returns its end. Each item is
// taken by the next data field; the record stops at the first data field
// without an item. `lineEnd` tells whether the record ends with a line end
// (not written), that is, whether no "$" was carried out. More items than
// the layout has data fields are a programming error and abort.
char* composeLayoutRecord(char* out, const Layout& layout, const LayoutItem* items,
                          std::size_t count, bool& lineEnd);

}  // namespace probe
