#pragma once

#include <string>
#include <string_view>

namespace probe {

// A name or a log's text made fit to show in a picture or a page: valid
// UTF-8 that XML accepts. A control character becomes its visible picture
// (a line feed shows as U+240A), and a byte that is not part of valid UTF-8,
// or a character XML forbids, becomes U+FFFD. Other text is unchanged.
std::string visibleText(std::string_view text);

}  // namespace probe
