#include "output/Layouts.h"

namespace probe::layouts {

const Layout text = Layout::parse("(a,a)");
const Layout question = Layout::parse("(a,a,a,$)");
const Layout numbered = Layout::parse("(a,i4,a)");
const Layout switchTime = Layout::parse("(a,f11.3,a,f6.2)");
const Layout position = Layout::parse("(a,f9.3)");
const Layout error = Layout::parse("(a,f4.1,a,f8.4,a)");
const Layout rms = Layout::parse("(a,f4.1,a,f4.1,a,f8.4,a)");
const Layout stayPut =
    Layout::parse("('time since switch when peak error <= 3.0 arcsec reached =',f6.3,' sec')");
const Layout twoTimes = Layout::parse("(a,f9.2,a,f9.2,a)");
const Layout title = Layout::parse("(a,a,a,i4,a)");
const Layout tableRow = Layout::parse("(i4,14x,a3,18x,a3)");
const Layout meanPosition = Layout::parse("(1x,a,' (',f9.2,' , ',f6.2,' )')");
const Layout reportLine = Layout::parse("(' Report:',i5,i3,i6,3x,2(f6.2,i3))");

}  // namespace probe::layouts
