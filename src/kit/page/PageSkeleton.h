#pragma once

#include <string>
#include <string_view>

namespace probe {

// The frame that every page of the kit shares: plain HTML and CSS, no script,
// nothing from the network, one look (fonts, tables, failing marks) for the
// figures of a run and the table of a batch alike.

// The page up to and with the opening <body>: `title` is escaped here,
// `style` is the page's own CSS after the shared one.
std::string pageStart(std::string_view title, std::string_view style);

// A footer naming the command that made the page, and the page's end.
std::string pageEnd(std::string_view footer);

}  // namespace probe
