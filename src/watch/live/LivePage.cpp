/*
 * Keeps the page of the latest switches and draws their pictures. Each add() tries the picture
 * first, so that the line is linked only to one that was drawn, then updates the counts and rows
 * and writes the whole page anew. Only the drawing flag is atomic: the counts and rows have no
 * lock, so add() and end() must not overlap.
 */
#include "watch/live/LivePage.h"

#include <cstdio>

#include "kit/gnuplot/DrawPicture.h"
#include "kit/page/HtmlText.h"
#include "kit/page/PageSkeleton.h"
#include "kit/page/VisibleText.h"
#include "kit/picture/SwitchFigure.h"
#include "kit/picture/SwitchFigureName.h"
#include "output/RunFileNames.h"
#include "text/files/AtomicFile.h"
#include "text/files/CommandError.h"
#include "text/process/FindTool.h"

namespace probe {

LivePage::LivePage(std::filesystem::path runFolder, std::string logName)
    : file_(runFolder / runFiles::figuresFolder / runFiles::figuresPage),
      logName_(std::move(logName)),
      gnuplot_(findTool("gnuplot")) {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  write(true);  // says why when the folder could not be made
}

void LivePage::add(const SwitchRecord& record, const SwitchSettling& settling,
                   std::span<const PlotSample> samples, const std::string& line) {
  const bool drawn = drawing_ && draw(record, settling, samples);
  ++switches_;
  // A failure is recognised by the word switchLine() puts in the line, so the two must change
  // together.
  const bool failed = line.find("FAIL") != std::string::npos;
  if (failed) ++failed_;
  const std::string shown = drawn ? "<a href=\"" + urlPath(switchFigureName(record.number)) +
                                        "\">" + htmlEscape(line) + "</a>"
                                  : htmlEscape(line);
  lines_.push_back(std::string(failed ? "<tr class=\"fail\"><td>" : "<tr><td>") + shown +
                   "</td></tr>\n");
  // Only the rows are limited, not the counts: after 60 switches the page says 60 and lists 11 to
  // 60.
  if (lines_.size() > linesShown) lines_.pop_front();
  write(true);
}

bool LivePage::draw(const SwitchRecord& record, const SwitchSettling& settling,
                    std::span<const PlotSample> samples) {
  try {
    drawPicture(file_.parent_path(), switchFigureName(record.number),
                switchFigure::script(visibleText(logName_), record, settling, samples), gnuplot_);
    return true;
  } catch (const CommandError& e) {
    std::fprintf(stderr, "pointingProbeWatch: switch pictures: %s\n", e.what());
    // Tested by the next add(), so the message is printed once and later rows go without a link.
    drawing_ = false;
    return false;
  }
}

void LivePage::write(bool live) {
  std::string page =
      pageStart(logName_ + (live ? " (watched)" : ""), "td { font-family: monospace; }");
  if (live) {
    // A page that reloads itself: plain HTML, no script.
    const std::string reload =
        "<meta http-equiv=\"refresh\" content=\"" + std::to_string(reloadSeconds) + "\">";
    // The reload goes right after the tag, whose six characters are skipped; without the tag the
    // page is still written, but does not reload itself.
    const std::size_t head = page.find("<head>");
    if (head != std::string::npos) page.insert(head + 6, reload);
  }
  page += "<h1>" + htmlEscape(logName_) + "</h1>\n<p>" + std::to_string(switches_) +
          " switches final, " + std::to_string(failed_) + " with a failed test" +
          (live ? "; the log is still being watched" : "; the watch has ended") + ". The latest " +
          std::to_string(lines_.size()) + ":</p>\n<table>\n";
  for (const std::string& row : lines_) page += row;
  page += "</table>\n";
  page += pageEnd("pointingProbeWatch");
  // The page is replaced whole, as a browser may reload it at any moment.
  writeFileAtomically(file_, page);
}

}  // namespace probe
