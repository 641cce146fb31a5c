#pragma once

#include "text/writing/Layout.h"

namespace probe {

// The layouts of the program's fixed-column records, each parsed once. The
// strings of those that the kit reads back by their columns stand with
// their widths in the file's layout header (ReportLayout, PlotScriptLayout,
// SwitchTableLayout, PlotLine).
namespace layouts {

extern const Layout text;          // "(a,a)": one text on a line
extern const Layout question;      // "(a,a,a,$)": with three texts, the line stays open
extern const Layout numbered;      // "(a,i4,a)": switch headings
extern const Layout switchTime;    // "(a,f11.3,a,f6.2)"
extern const Layout position;      // "(a,f9.3)": azimuth and elevation of a settle sample
extern const Layout error;         // "(a,f4.1,a,f8.4,a)": errors after the settle time
extern const Layout rms;           // "(a,f4.1,a,f4.1,a,f8.4,a)": RMS over the window
extern const Layout stayPut;       // "(a,f6.3,a)": the stay-put failure time
extern const Layout twoTimes;      // "(a,f9.2,a,f9.2,a)": plot script ranges and arrows
extern const Layout title;         // "(a,a,a,i4,a)": plot script title
extern const Layout tableRow;      // "(i4,14x,a3,18x,a3)": switch table rows
extern const Layout meanPosition;  // "(1x,a,' (',f9.2,' , ',f6.2,' )')"
extern const Layout reportLine;    // "(a,i5,i3,i6,3x,2(f6.2,i3))"

}  // namespace layouts
}  // namespace probe
