#include "watch/live/LivePage.h"

#include "kit/page/HtmlText.h"
#include "kit/page/PageSkeleton.h"
#include "output/RunFileNames.h"
#include "text/files/AtomicFile.h"

namespace probe {

LivePage::LivePage(std::filesystem::path runFolder, std::string logName)
    : file_(runFolder / runFiles::figuresFolder / runFiles::figuresPage),
      logName_(std::move(logName)) {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  write(true);  // says why when the folder could not be made
}

void LivePage::add(const std::string& line) {
  ++switches_;
  const bool failed = line.find("FAIL") != std::string::npos;
  if (failed) ++failed_;
  lines_.push_back((failed ? "<tr class=\"fail\"><td>" : "<tr><td>") + htmlEscape(line) +
                   "</td></tr>\n");
  if (lines_.size() > linesShown) lines_.pop_front();
  write(true);
}

void LivePage::write(bool live) {
  std::string page = pageStart(logName_ + (live ? " (watched)" : ""), "td { font-family: monospace; }");
  if (live) {
    // A page that reloads itself: plain HTML, no script.
    const std::string reload =
        "<meta http-equiv=\"refresh\" content=\"" + std::to_string(reloadSeconds) + "\">";
    const std::size_t head = page.find("<head>");
    if (head != std::string::npos) page.insert(head + 6, reload);
  }
  page += "<h1>" + htmlEscape(logName_) + "</h1>\n<p>" + std::to_string(switches_) +
          " switches final, " + std::to_string(failed_) + " with a failed test" +
          (live ? "; the log is still being watched" : "; the watch has ended") +
          ". The latest " + std::to_string(lines_.size()) + ":</p>\n<table>\n";
  for (const std::string& row : lines_) page += row;
  page += "</table>\n";
  page += pageEnd("pointingProbeWatch");
  writeFileAtomically(file_, page);
}

}  // namespace probe
