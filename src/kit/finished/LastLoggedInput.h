#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace probe {

// The log's name on the last line of the failure log, which every analysis
// run appends to: " 1 0 2    position.dat" gives "position.dat". A name
// with line feeds runs over several lines; they are joined again. Nothing
// when the file is missing or holds no such line.
std::optional<std::string> lastLoggedInput(std::string_view failureLog);

}  // namespace probe
