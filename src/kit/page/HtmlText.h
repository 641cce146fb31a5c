#pragma once

#include <string>
#include <string_view>

namespace probe {

// Text made safe anywhere in an HTML page, in element content and in a
// quoted attribute alike: "&", "<", ">", '"' and "'" become character
// references, so that no name or log content can open markup or script.
std::string htmlEscape(std::string_view text);

// A relative file name made safe as a URL path in an href or src attribute:
// every byte outside letters, digits and "-._~/" is percent-encoded, so a
// name can neither end the attribute nor become a scheme such as
// "javascript:".
std::string urlPath(std::string_view relativeName);

}  // namespace probe
