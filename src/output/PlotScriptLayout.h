#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "analysis/SettlingLimits.h"
#include "output/ReportLayout.h"

namespace probe::plotScriptLayout {

// The layout of "pointingProbe.gnuplot", which PlotScriptWriter writes and the
// kit reads back: one block of 17 lines per measured switch, then "exit".

// The switch number, as the report has it (reportLayout::numbered).
inline constexpr std::size_t numberWidth = reportLayout::numberWidth;
// "(a,f9.2,a,f9.2,a)": two times, each after a text and before one; the
// time range shown and each settling mark. Layouts parses it for the writer.
inline constexpr std::string_view twoTimes = "(a,f9.2,a,f9.2,a)";
inline constexpr std::size_t timeWidth = 9;
static_assert(twoTimes.substr(3, 4) == "f9.2" && twoTimes.substr(10, 4) == "f9.2" &&
              timeWidth == 9);
// "(a,a,a,i4,a)": the title. Layouts parses it for the writer.
inline constexpr std::string_view title = "(a,a,a,i4,a)";
static_assert(title.substr(7, 2) == "i4" && numberWidth == 4);

inline constexpr std::string_view banner = "#########################";
// reportLayout::numbered: the lead, then the switch number.
inline constexpr std::string_view numberLead = "# switch #";
// twoTimes: the time range shown.
inline constexpr std::string_view rangeLead = "set xrange [";
inline constexpr std::string_view rangeMiddle = ":";
inline constexpr std::string_view rangeEnd = "]";
// title: the lead, the quoted log name, the tail, the number and a quote.
inline constexpr std::string_view titleLead = "set title \"";
inline constexpr std::string_view titleTail = " --- switch #";
inline constexpr std::string_view titleEnd = "\"";
// twoTimes: the marks of the settling tests: the lead, a time, the "from"
// end, a time, the "to" end; in the block's order: the settle time, the end of the
// stay-put check, the RMS window's upper and lower limit.
inline constexpr std::string_view markLead = "set arrow from";
struct Mark {
  std::string_view from;
  std::string_view to;
};
inline constexpr std::array<Mark, 4> marks{{
    {",-3 to ", ",3 nohead lt 0"},
    {",-3 to ", ",3 nohead lt 0"},
    {",0.6 to ", ",0.6 nohead lt 0"},
    {",-0.6 to ", ",-0.6 nohead lt 0"},
}};
static_assert(marks[0].to.substr(1, limits::peakText.size()) == limits::peakText);
static_assert(marks[2].to.substr(1, limits::rmsText.size()) == limits::rmsText);

// The block's lines written as fixed text, by their place in the block
// (from 0); the title is at place 6, the marks at places 7 to 10.
struct FixedLine {
  int place;
  std::string_view text;
};
inline constexpr int titlePlace = 6;
inline constexpr int firstMarkPlace = 7;
inline constexpr int blockLines = 17;
inline constexpr std::array<FixedLine, 9> fixedLines{{
    {3, "set yrange [ -3: 3]"},
    {4, "set xlabel \"UT time (sec)\""},
    {5, "set ylabel \"Position offset (arcsec)\""},
    {11,
     "plot \"pointingProbePlot.dat\" using ($01):($02) axes x1y1 title \"Az cmd - on TE\" with "
     "lines lw  2 lt 3, \\"},
    {12,
     "\"pointingProbePlot.dat\" using ($01):($03) title \"El cmd - on TE\" with lines lw  2 lt 1 , "
     "\\"},
    {13,
     "\"pointingProbePlot.dat\" using ($01):($04) title \"Total position error\" with lines lw  2 "
     "lt 2"},
    {14, "pause 1"},
    {15, "#pause -1 \"Hit return to continue and crtl-C to stop:\""},
    {16, " "},
}};

inline constexpr std::string_view end = "exit";

}  // namespace probe::plotScriptLayout
