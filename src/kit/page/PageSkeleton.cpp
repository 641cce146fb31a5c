/*
 * Builds the two ends of a page as strings; the caller puts the body's content between pageStart
 * and pageEnd. The title is escaped on the way in, while the style and the footer go in as they
 * are, so both must already fit their place.
 */
#include "kit/page/PageSkeleton.h"

#include "kit/page/VisibleHtml.h"

namespace probe {
namespace {

// The rules for "name" and "part" go with the spans of pathHtml: blanks are kept, and a part does
// not wrap inside. In print, a table's head repeats on each page and rows are kept from splitting.
constexpr std::string_view sharedStyle = R"(
:root { color-scheme: light; }
body { font: 15px/1.45 system-ui, "Segoe UI", Helvetica, Arial, sans-serif; color: #1b1b1b;
  background: #fff; max-width: 90rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.5rem; margin: 0 0 .3rem; }
h2 { font-size: 1.15rem; margin: 1.8rem 0 .6rem; border-bottom: 1px solid #ccc; }
.name { font-family: ui-monospace, "DejaVu Sans Mono", monospace; white-space: pre-wrap;
  overflow-wrap: normal; word-break: keep-all; }
.name .part { white-space: pre; }
.lead { color: #444; margin: 0; }
table { border-collapse: collapse; }
figure { margin: 0; }
figure img { max-width: 100%; height: auto; border: 1px solid #ddd; }
figcaption { color: #444; font-size: .9rem; }
td.fail, .fail td.status { color: #b00000; font-weight: bold; }
footer { margin-top: 2rem; color: #555; font-size: .85rem; }
@media print {
  body { max-width: none; margin: 0; font-size: 10pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  thead { display: table-header-group; }
  tr, figure { break-inside: avoid; }
  h2 { break-after: avoid; }
  a { color: inherit; text-decoration: none; }
}
)";

}  // namespace

std::string pageStart(std::string_view title, std::string_view style) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += visibleHtml(title);
  page += "</title>\n<style>";
  page += sharedStyle;
  // After the shared rules, so that at equal specificity the page's own rule wins.
  page += style;
  page += "</style>\n</head>\n<body>\n";
  return page;
}

std::string pageEnd(std::string_view footer) {
  // Not escaped here, so a footer may hold markup.
  return "<footer>" + std::string(footer) + "</footer>\n</body>\n</html>\n";
}

}  // namespace probe
