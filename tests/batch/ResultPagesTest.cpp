// The batch's page and plot script take what runs left (log names, errors,
// figures) only where it is made safe: index.html read back as a browser
// reads it shows every row with its class, cells and links, each name as it
// is and no markup of its own; the gnuplot script gives gnuplot numbers
// alone, whatever a report held, and draws without running anything.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/gather/BatchPage.h"
#include "batch/gather/DrawTrend.h"
#include "batch/gather/ResponsePictures.h"
#include "batch/season/CalendarDate.h"
#include "support/TempDir.h"
#include "text/process/ChildProcess.h"

namespace probe {
namespace {

// Holds markup, backquotes, double quotes, a command substitution and a ready-made "&amp;". That
// last part must be shown as its five characters, so output that leaves existing references
// unescaped would fail.
const std::string hostileName = "<script>alert(1)</script> `touch x` \"q\" $(id) &amp;.dat";

// A run that ended well yet has two figures to stand out, 3.4000 and the one peak failure. The two
// averages are left empty, which trendScript() must turn into NaN.
BatchRun goodRun() {
  BatchRun run{hostileName, "_script_-0123456789ab", "_script_.pchk", {}, {}, {}};
  run.result.status = 0;
  run.result.figuresStatus = 0;
  run.result.settleErrorRms = "3.4000";  // beyond the 3 arcsec limit
  run.result.windowRmsRms = "0.2000";
  run.result.peakFailures = "1";
  run.result.stayPutFailures = "0";
  run.result.rmsFailures = "0";
  run.result.hasFigures = true;
  run.result.hasReport = true;
  run.result.hasConsole = true;
  return run;
}

// A run that ended with status 1 and has no report, console or figures to link. Its error text
// holds angle brackets, which must come through as text.
BatchRun brokenRun() {
  BatchRun run{"broken.dat.gz", "broken.dat.gz-0123456789ab", "broken.pchk", {}, {}, {}};
  run.result.status = 1;
  run.result.lastError = "gzip: stdin: <unexpected> end of file";
  return run;
}

// Leaves the status unset, which differs from any exit status, 0 included: the page must say "not
// run" in its place.
BatchRun notRun() {
  BatchRun run{"later.dat", "later.dat-0123456789ab", "later.pchk", {}, {}, {}};
  run.result.lastError = "not run: the batch was interrupted";
  return run;
}

// The elements of a page as a browser's parser meets them: tags with their
// attributes, and the text between, character references resolved.
struct Element {
  std::string tag;
  std::map<std::string, std::string> attributes;
};

// Reads the text once from left to right and does not look again at what it has put out:
// "&amp;lt;" gives "&lt;" and not "<", so text escaped twice does not pass for text escaped once.
// An unknown reference stays as it stands.
std::string resolved(std::string_view text) {
  static const std::map<std::string, std::string> named{
      {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"#39", "'"}, {"apos", "'"}};
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t end = text.find(';', i);
    if (text[i] == '&' && end != std::string_view::npos) {
      const auto found = named.find(std::string(text.substr(i + 1, end - i - 1)));
      if (found != named.end()) {
        plain += found->second;
        // Stops on the semicolon; the loop's own step then passes it.
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

// One table row. cells and cellClasses grow together, one entry for each td, so an index into one
// fits the other. A row of th cells alone keeps both empty, which is how the tests tell it from a
// data row.
struct Row {
  std::string cssClass;
  std::vector<std::string> cells;
  std::vector<std::string> cellClasses;
  std::vector<std::string> links;
};

// tags lists opening and closing tags in page order, a closing one with its slash, as in "/td".
struct Page {
  std::vector<std::string> tags;
  std::vector<Row> rows;
};

// Goes from tag to tag: the text before a tag is added to the open cell, if there is one, then the
// tag's attributes are read and the tag is acted on. It reads just the form of page tested here:
// attribute values stand in double quotes, and a tag ends at the first ">" after its start.
Page readPage(std::string_view html) {
  Page page;
  // The cell now being filled, or null between cells. Adding a cell can move the strings, so the
  // pointer is taken anew after each emplace_back() and dropped at "/td".
  std::string* cell = nullptr;
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t open = html.find('<', at);
    // Text inside a nested tag such as a link goes to the same cell, so the pieces are joined.
    // When no tag follows, open is npos and substr() takes the rest of the page.
    if (cell != nullptr) *cell += resolved(html.substr(at, open - at));
    if (open == std::string_view::npos) break;
    const std::size_t close = html.find('>', open);
    const std::string_view inside = html.substr(open + 1, close - open - 1);
    at = close + 1;
    Element element;
    std::size_t i = inside.find_first_of(" \n");
    element.tag = std::string(inside.substr(0, i));
    // For the tag text a href="x", nameStart is 2, equals is 6 and valueEnd is 9, which gives the
    // name "href" and the value "x". An attribute without a quoted value ends the loop; those read
    // before it are kept.
    while (i != std::string_view::npos && i < inside.size()) {
      const std::size_t nameStart = inside.find_first_not_of(" \n", i);
      if (nameStart == std::string_view::npos) break;
      const std::size_t equals = inside.find('=', nameStart);
      if (equals == std::string_view::npos || inside.substr(equals + 1, 1) != "\"") break;
      const std::size_t valueEnd = inside.find('"', equals + 2);
      if (valueEnd == std::string_view::npos) break;
      element.attributes[std::string(inside.substr(nameStart, equals - nameStart))] =
          resolved(inside.substr(equals + 2, valueEnd - equals - 2));
      i = valueEnd + 1;
    }
    page.tags.push_back(element.tag);
    // Style text is no markup, so it is jumped over and no "<" in it can be taken for a tag.
    // Without an end tag, at becomes npos and the reading ends.
    if (element.tag == "style") at = html.find("</style>", at);
    // A missing class is read as an empty string, which is what the tests expect of a plain row.
    if (element.tag == "tr") page.rows.push_back({element.attributes["class"], {}, {}, {}});
    if (element.tag == "td") {
      // Relies on a tr having come before: back() of an empty list is undefined.
      page.rows.back().cells.emplace_back();
      page.rows.back().cellClasses.push_back(element.attributes["class"]);
      cell = &page.rows.back().cells.back();
    }
    if (element.tag == "/td") cell = nullptr;
    // Links before the first row are passed over. Rows are not closed at "/tr", so a link that
    // follows a row still counts to it.
    if (element.tag == "a" && !page.rows.empty()) {
      page.rows.back().links.push_back(element.attributes["href"]);
    }
  }
  return page;
}

bool holds(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(batchPage, ShowsEveryRunAsItEndedWithNamesAsTheyAre) {
  const Page page = readPage(batchPage({goodRun(), brokenRun(), notRun()}, nullptr, {}));
  // A "script" tag can be met here if the log's name reached the page unescaped.
  EXPECT_FALSE(holds(page.tags, "script"));
  std::vector<Row> rows;
  for (const Row& row : page.rows) {
    if (!row.cells.empty()) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 3u);

  const Row& good = rows[0];
  // Figures beyond their limits mark their own cells; the row of a run that ended well keeps no
  // class.
  EXPECT_EQ(good.cssClass, "");
  EXPECT_EQ(good.cells[0], "1");
  EXPECT_EQ(good.cells[1], hostileName);
  EXPECT_EQ(good.cells[2], "0");
  EXPECT_TRUE(holds(good.links, "runs/_script_-0123456789ab/figures/index.html"));
  EXPECT_TRUE(holds(good.links, "runs/_script_-0123456789ab/_script_.pchk"));
  // The figures beyond their limits, and only they, stand out.
  std::vector<std::string> over;
  for (std::size_t i = 0; i < good.cells.size(); ++i) {
    if (good.cellClasses[i] == "over") over.push_back(good.cells[i]);
  }
  // 3.4000 is over the limit of 3 and one peak failure is over 0, while 0.2000 and the two zero
  // counts stay unmarked.
  EXPECT_EQ(over, (std::vector<std::string>{"3.4000", "1"}));

  const Row& broken = rows[1];
  EXPECT_EQ(broken.cssClass, "failed");
  EXPECT_EQ(broken.cells[2], "1");
  // The whole list is compared, so a link to a report, console or figures that this run does not
  // have would fail.
  EXPECT_EQ(broken.links, std::vector<std::string>{"runs/broken.dat.gz-0123456789ab/errors.txt"});
  EXPECT_NE(broken.cells.back().find("gzip: stdin: <unexpected> end of file"), std::string::npos);

  const Row& later = rows[2];
  EXPECT_EQ(later.cssClass, "failed");
  EXPECT_EQ(later.cells[2], "not run");
  EXPECT_NE(later.cells.back().find("not run: the batch was interrupted"), std::string::npos);
}

TEST(batchPage, ListsTheGroupsWithTheirNamesAsTheyAre) {
  GroupTable groups;
  RunSwitches settled;
  // The middle of the three times is 1.500 and the largest 1.800. The 1.740 between them is what
  // linear interpolation gives at nine tenths of the sorted list: place 0.9 * 2 = 1.8, so 1.5 +
  // 0.8 * 0.3.
  for (const double seconds : {1.2, 1.5, 1.8}) {
    settled.figures.push_back({seconds, 0.5, 0.2, 225.0, 30.0, true, true, true, {}, {}, {}, {}});
  }
  groups.add(hostileName, "night.dat", settled);
  // A group without a single switch must still get its row, with a count of 0.
  groups.add("other", "odd.dat", {});
  const Page page = readPage(batchPage({goodRun()}, &groups, {}));
  std::vector<Row> rows;
  for (const Row& row : page.rows) {
    // Rows of runs are on the same page and start with a number; the class of the first cell picks
    // out those of groups.
    if (!row.cells.empty() && row.cellClasses[0] == "log name") rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].cells[0], hostileName);
  EXPECT_EQ((std::vector<std::string>(rows[0].cells.begin() + 1, rows[0].cells.end())),
            (std::vector<std::string>{"1", "3", "3", "1.500", "1.740", "1.800", "0.500", "0.200",
                                      "night.dat"}));
  EXPECT_EQ(rows[1].cells[0], "other");
  EXPECT_EQ(rows[1].cells[3], "0");
}

TEST(trendScript, GivesGnuplotNumbersAloneAndDrawsWithoutRunningAnything) {
  // Figures as a damaged or forged report may hold them.
  const std::vector<std::string> hostile{"1\" ; system(\"touch PWNED\") ; \"",
                                         "`touch PWNED`",
                                         "1\nEOD\n!touch PWNED\n$runs << EOD",
                                         "2 ; print 1",
                                         "0x10",
                                         "1e999",
                                         "-nan",
                                         "inf"};
  std::vector<BatchRun> runs{goodRun(), brokenRun()};
  for (const std::string& figure : hostile) {
    BatchRun run = goodRun();
    run.result.settleErrorAverage = run.result.settleErrorRms = run.result.windowRmsAverage =
        run.result.windowRmsRms = run.result.peakFailures = run.result.stayPutFailures =
            run.result.rmsFailures = figure;
    runs.push_back(run);
  }
  const std::string script = trendScript(runs);

  // 13 is the length of the searched text with its newline, so begin is the start of the first
  // data line.
  const std::size_t begin = script.find("$runs << EOD\n") + 13;
  // A figure that brought its own "EOD" line into the script would end the data here too early,
  // and the count of rows below would fall short of the runs.
  const std::size_t end = script.find("EOD\n", begin);
  std::size_t row = 0;
  for (std::size_t line = begin; line < end; line = script.find('\n', line) + 1, ++row) {
    std::string words = script.substr(line, script.find('\n', line) - line);
    for (char& c : words) {
      // Besides the characters of a number, a blank and the letters of "NaN" are let through;
      // anything else becomes "!" and is found below.
      const bool number = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == '-' || c == '+';
      if (!(number || c == ' ' || c == 'N' || c == 'a')) c = '!';
    }
    EXPECT_EQ(words.find('!'), std::string::npos) << script.substr(line, 80);
  }
  EXPECT_EQ(row, runs.size());
  // A row holds the place, the seven figures and a last field that is 0 for the failed run and NaN
  // for the other. The empty averages of goodRun() are NaN as well, and "3.4000" is written as
  // 3.4.
  EXPECT_NE(script.find("\n1 NaN 3.4 NaN 0.2 1 0 0 NaN\n2 NaN NaN NaN NaN NaN NaN NaN 0\n"),
            std::string::npos);

  testing::TempDir dir;
  testing::writeFile(dir.file("trend.gnuplot"), script);
  const int status = runChild({.arguments = {"gnuplot", "trend.gnuplot"},
                               .streams = {"/dev/null", "trend.svg", "errors"},
                               .folder = dir.path().string()});
  EXPECT_EQ(status, 0) << testing::readFile(dir.file("errors"));
  EXPECT_NE(testing::readFile(dir.file("trend.svg")).find("<svg"), std::string::npos);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // The script, the picture and the error output are the files expected; a command run out of a
  // figure would leave "PWNED" as a fourth.
  EXPECT_EQ(files, (std::vector<std::string>{"errors", "trend.gnuplot", "trend.svg"}));
}

// Draws a script with the real gnuplot in `dir`: its status, and the SVG's
// texts when it drew.
int drawn(const testing::TempDir& dir, const std::string& script, std::string& svg) {
  testing::writeFile(dir.file("picture.gnuplot"), script);
  const int status =
      runChild({.arguments = {"gnuplot", "picture.gnuplot"},
                .streams = {"/dev/null", dir.file("picture.svg"), dir.file("errors")},
                .folder = dir.path().string()});
  svg = testing::readFile(dir.file("picture.svg"));
  return status;
}

// The data lines of the trend's inline data, and their first fields.
std::vector<std::string> trendPlaces(const std::string& script) {
  std::vector<std::string> places;
  const std::size_t begin = script.find("$runs << EOD\n") + 13;
  const std::size_t end = script.find("EOD\n", begin);
  for (std::size_t line = begin; line < end; line = script.find('\n', line) + 1) {
    // The first field ends at a blank or at the line's end: "1 NaN 3.4" gives "1".
    places.push_back(script.substr(line, script.find_first_of(" \n", line) - line));
  }
  return places;
}

TEST(trendScript, PlacesDatedLogsAtTheirStartsAndLeavesUndatedOnesOut) {
  // Logs in the order of summary.csv, their starts in another order, one
  // across midnight, and one without a date.
  std::vector<BatchRun> runs{goodRun(), goodRun(), brokenRun(), goodRun()};
  // The third start counts on past midnight: 86400 + 7200 seconds after 1 March begins is 02:00 on
  // 2 March. In the order of time the runs are 1, 0, 2, and runs[3] stays without a start.
  runs[0].logStart = instantAfter(*CalendarDate::of(2026, 3, 2), 3600.0);
  runs[1].logStart = instantAfter(*CalendarDate::of(2026, 3, 1), 86399.5);
  runs[2].logStart = instantAfter(*CalendarDate::of(2026, 3, 1), 86400.0 + 7200);
  const std::string script = trendScript(runs);
  // Seconds since 1970 in the order of time, as gnuplot's time axis takes them.
  EXPECT_EQ(trendPlaces(script),
            (std::vector<std::string>{"1772409599.500", "1772413200.000", "1772416800.000"}));
  // The starts span 7200.5 seconds, and the ticks stand an hour apart.
  EXPECT_NE(script.find("set xtics time 3600 format \"%Y-%m-%d\\n%H:%M\"\n"), std::string::npos)
      << script;
  EXPECT_NE(script.find("set xlabel \"log start (UTC)\""), std::string::npos);
  EXPECT_NE(script.find("4 logs, by the time each log starts (1 without a date left out)"),
            std::string::npos);
  EXPECT_EQ(script.find("_script_"), std::string::npos) << "no name on a time axis";

  testing::TempDir dir;
  std::string svg;
  EXPECT_EQ(drawn(dir, script, svg), 0) << testing::readFile(dir.file("errors"));
  EXPECT_NE(svg.find("<text>2026-03-02</text>"), std::string::npos) << "dates under the axis";
  EXPECT_NE(svg.find("<text>01:00</text>"), std::string::npos) << "clock times under the dates";
}

TEST(trendScript, NamesUndatedLogsAlongTheAxisAsText) {
  // Without dates, each log's name (its end, when long) in log order;
  // names are quoted text to gnuplot, whatever they hold.
  std::vector<BatchRun> runs{goodRun(), brokenRun(), notRun()};
  // This name has 32 characters and is shown whole. A longer one is cut to an ellipsis and its
  // last 31 characters, which again makes 32.
  runs[1].logName = "a \"q\" `touch PWNED` <b>&amp;.dat";
  runs[2].logName = "archive/a/very/long/path/of/folders/with/the/log/at/its/end/night.dat";
  const std::string script = trendScript(runs);
  EXPECT_EQ(trendPlaces(script), (std::vector<std::string>{"1", "2", "3"}));
  testing::TempDir dir;
  std::string svg;
  EXPECT_EQ(drawn(dir, script, svg), 0) << testing::readFile(dir.file("errors"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("PWNED")));
  // The SVG's texts, references resolved as an XML reader resolves them: the
  // names as they are, a long one by its last 31 characters.
  const std::string texts = resolved(svg);
  for (const std::string& shown :
       {hostileName.substr(hostileName.size() - 31), std::string("a \"q\" `touch PWNED` <b>&amp;.dat"),
        std::string("\u2026th/the/log/at/its/end/night.dat")}) {
    // The "<" of the closing tag ties the match to the end of the text, so a name cut at its end
    // or followed by more would not be found.
    EXPECT_NE(texts.find(shown + "<"), std::string::npos) << shown << "\n" << script;
  }
  // The loop looks for the end of this name alone; here the ellipsis before it is checked too.
  EXPECT_NE(texts.find("\u2026" + hostileName.substr(hostileName.size() - 31) + "<"),
            std::string::npos);
}

TEST(responsePictures, GroupNamesAreTitlesAndNothingElse) {
  // Group names come from log names: gnuplot must see them as text only.
  const std::vector<std::string> hostile{"a\" ; system(\"touch PWNED\") ; \"", "`touch PWNED`",
                                         "b\nEOD\n!touch PWNED\n$x << EOD"};
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("run"));
  testing::writeFile(dir.file("run/spectrum.csv"),
                     "frequency_hz,azimuth_psd_arcsec2_per_hz,elevation_psd_arcsec2_per_hz\r\n"
                     "0,1,1\r\n0.5,0.25,0.5\r\n1,0.125,0\r\n");
  RunSwitches switches;
  switches.figures.push_back({1.2, 0.5, 0.2, 225.0, 30.0, true, true, true, 4.5, 3, 0.048, 0.7});
  ResponsePictures pictures;
  // The groups share one run folder and differ in name alone, so a difference between their curves
  // could come just from the name.
  for (const std::string& group : hostile) pictures.add(group, switches, dir.file("run"));
  for (const std::string& script : {pictures.spectraScript(), pictures.overshootScript()}) {
    // Every group's own curve or points: one plot clause each.
    std::size_t clauses = 0;
    for (std::size_t at = script.find("lc rgb"); at != std::string::npos;
         at = script.find("lc rgb", at + 1)) {
      ++clauses;
    }
    // The comparison adds 0 or 1: the script with "set arrow" holds one "lc rgb" more, so it has 4
    // for the three groups and the other has 3.
    EXPECT_EQ(clauses, hostile.size() + (script.find("set arrow") != std::string::npos));
    testing::writeFile(dir.file("picture.gnuplot"), script);
    const int status =
        runChild({.arguments = {"gnuplot", "picture.gnuplot"},
                  .streams = {"/dev/null", dir.file("picture.svg"), dir.file("errors")},
                  .folder = dir.path().string()});
    EXPECT_EQ(status, 0) << testing::readFile(dir.file("errors"));
    EXPECT_NE(testing::readFile(dir.file("picture.svg")).find("<svg"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("PWNED")));
  }
  // The spectrum leaves 0 Hz out; a density of 0 too. Its axis ends with
  // the last frequency drawn.
  EXPECT_NE(pictures.spectraScript().find("0 0.5 0.75\n0 1 0.125\n\n"), std::string::npos);
  EXPECT_NE(pictures.spectraScript().find("set xrange [0.5:1]\n"), std::string::npos);
}

}  // namespace
}  // namespace probe
