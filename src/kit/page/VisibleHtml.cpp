/*
 * Escapes last, so that visibleText works on the raw bytes.
 */
#include "kit/page/VisibleHtml.h"

#include "kit/page/HtmlText.h"
#include "kit/page/VisibleText.h"

namespace probe {

std::string visibleHtml(std::string_view text) { return htmlEscape(visibleText(text)); }

}  // namespace probe
