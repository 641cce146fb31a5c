#pragma once

#include <string>
#include <string_view>

namespace probe {

// A name or a text from a run's files as a page shows it: made displayable
// (visibleText) and then escaped (htmlEscape), so that every byte shows as
// something and none can open markup.
std::string visibleHtml(std::string_view text);

}  // namespace probe
