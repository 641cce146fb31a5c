#pragma once

#include <span>
#include <string>
#include <string_view>

#include "kit/finished/PlotDataReader.h"
#include "kit/finished/SwitchRecord.h"
#include "kit/settling/SwitchSettling.h"

namespace probe {

// The picture of one switch, drawn by gnuplot as the switch's block of the
// run's plot script draws it: the same time and offset ranges, the azimuth,
// elevation and total error curves, the settle-time and stay-put marks and
// the RMS window; its title names the log, the switch and the tests it
// failed.
namespace switchFigure {

// The settings every switch's picture shares, given once to each gnuplot.
std::string preamble();

// The title: "<log> --- switch #3 --- FAILED: RMS 0.6 arcsec". `logName`
// is the log's name fit for display.
std::string title(std::string_view logName, const SwitchRecord& record);

// Appends the commands that draw the switch from its window's samples into
// its picture file, relative to gnuplot's working folder, with its entry
// into the band and its settle time marked when it has them.
void append(std::string& commands, std::string_view logName, const SwitchRecord& record,
            const SwitchSettling& settling, std::span<const PlotSample> samples);

// A script of its own that draws the same picture on gnuplot's standard
// output, the preamble first: for drawPicture, which puts it in place whole.
std::string script(std::string_view logName, const SwitchRecord& record,
                   const SwitchSettling& settling, std::span<const PlotSample> samples);

}  // namespace switchFigure
}  // namespace probe
