#pragma once

#include <string>

namespace probe {

// The terminal line of every picture the kit draws: an SVG of this size in
// pixels, on white, in one font, without enhanced text (a log's name is
// shown as it is, "_" and "^" included). Ends with a line feed.
std::string svgTerminal(int width, int height);

}  // namespace probe
