#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "batch/season/WindTable.h"

namespace probe {

// The gnuplot script, with its terminal, of one group's settle times
// against the wind speed: a point per settled switch (or per one in so many,
// as the table kept them) and each bin's median across its bin, with the
// bins' edges. `group` is its place in table.groups(). The data are numbers
// only; the group's name reaches gnuplot quoted, as a title.
std::string windPictureScript(const WindTable& table, std::span<const WindRow> rows,
                              std::size_t group);

}  // namespace probe
