/*
 * Cuts a displayable path after each slash and wraps every piece in its own span.
 */
#include "kit/page/PathHtml.h"

#include "kit/page/HtmlText.h"
#include "kit/page/VisibleText.h"

namespace probe {

std::string pathHtml(std::string_view name) {
  // Kept in a variable because the views below point into it.
  const std::string shown = visibleText(name);
  std::string html;
  std::string_view rest = shown;
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    // The slash stays with its folder: "a/b.log" gives "a/" and "b.log".
    const std::size_t end = slash == std::string_view::npos ? rest.size() : slash + 1;
    html += "<span class=\"part\">" + htmlEscape(rest.substr(0, end)) + "</span>";
    rest.remove_prefix(end);
    if (!rest.empty()) html += "<wbr>";
  }
  return html;
}

}  // namespace probe
