#include "output/Layouts.h"

#include "output/SwitchTableLayout.h"
#include "text/writing/LayoutFormatter.h"

namespace probe::layouts {

const Layout text = LayoutFormatter::parse("(a,a)");
const Layout question = LayoutFormatter::parse("(a,a,a,$)");
const Layout numbered = LayoutFormatter::parse("(a,i4,a)");
const Layout switchTime = LayoutFormatter::parse("(a,f11.3,a,f6.2)");
const Layout position = LayoutFormatter::parse("(a,f9.3)");
const Layout error = LayoutFormatter::parse("(a,f4.1,a,f8.4,a)");
const Layout rms = LayoutFormatter::parse("(a,f4.1,a,f4.1,a,f8.4,a)");
const Layout stayPut = LayoutFormatter::parse("(a,f6.3,a)");
const Layout twoTimes = LayoutFormatter::parse("(a,f9.2,a,f9.2,a)");
const Layout title = LayoutFormatter::parse("(a,a,a,i4,a)");
const Layout tableRow = LayoutFormatter::parse(switchTableLayout::row);
const Layout meanPosition = LayoutFormatter::parse("(1x,a,' (',f9.2,' , ',f6.2,' )')");
const Layout reportLine = LayoutFormatter::parse("(a,i5,i3,i6,3x,2(f6.2,i3))");

}  // namespace probe::layouts
