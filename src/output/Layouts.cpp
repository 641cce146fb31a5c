/*
 * Parses each layout once at namespace scope, so that writing a record costs no parsing. Static
 * initialisers in other source files should not use these objects, as the order of initialisation
 * between files is not fixed.
 */
#include "output/Layouts.h"

#include "output/PlotScriptLayout.h"
#include "output/ReportLayout.h"
#include "output/SwitchTableLayout.h"
#include "text/writing/LayoutFormatter.h"

namespace probe::layouts {

const Layout text = LayoutFormatter::parse("(a,a)");
const Layout question = LayoutFormatter::parse("(a,a,a,$)");
const Layout numbered = LayoutFormatter::parse(reportLayout::numbered);
const Layout switchTime = LayoutFormatter::parse(reportLayout::switchTime);
const Layout position = LayoutFormatter::parse("(a,f9.3)");
const Layout error = LayoutFormatter::parse("(a,f4.1,a,f8.4,a)");
const Layout rms = LayoutFormatter::parse("(a,f4.1,a,f4.1,a,f8.4,a)");
const Layout stayPut = LayoutFormatter::parse("(a,f6.3,a)");
const Layout twoTimes = LayoutFormatter::parse(plotScriptLayout::twoTimes);
const Layout title = LayoutFormatter::parse(plotScriptLayout::title);
const Layout tableRow = LayoutFormatter::parse(switchTableLayout::row);
const Layout meanPosition = LayoutFormatter::parse(reportLayout::meanPosition);
// The group after 3x is repeated: f6.2, i3, f6.2, i3, so a full line takes one text and seven
// numbers.
const Layout reportLine = LayoutFormatter::parse("(a,i5,i3,i6,3x,2(f6.2,i3))");

}  // namespace probe::layouts
