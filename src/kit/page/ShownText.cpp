/*
 * Runs displayText first and escapes its result last.
 */
#include "kit/page/ShownText.h"

#include "kit/page/DisplayText.h"
#include "kit/page/HtmlText.h"

namespace probe {

std::string shownText(std::string_view text) { return htmlEscape(displayText(text)); }

}  // namespace probe
