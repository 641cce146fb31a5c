#pragma once

#include <string>
#include <string_view>

namespace probe {

// A log's name or path as a page shows it: made displayable and escaped
// (visibleHtml), each part up to and with a "/" kept whole on its line
// (blanks included) and a line break allowed only after a "/", so that a
// long path wraps between its folders and never inside a name. Its text is
// the name's; the page's style keeps the parts (class "name") whole.
std::string pathHtml(std::string_view name);

}  // namespace probe
