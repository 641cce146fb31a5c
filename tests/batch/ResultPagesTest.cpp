// The batch's own pages and plot script take log names only where they are
// made safe: escaped text and URL paths in index.html, and not at all in
// the gnuplot script, which gnuplot would otherwise run in a shell.

#include <gtest/gtest.h>

#include "batch/gather/BatchPage.h"
#include "batch/gather/DrawTrend.h"

namespace probe {
namespace {

const std::string hostileName = "<script>alert(1)</script> `touch x` \"q\" $(id).dat";

std::vector<BatchRun> twoRuns() {
  BatchRun good{hostileName, "_script_-0123456789ab", "_script_.pchk", {}};
  good.result.status = 0;
  good.result.settleErrorRms = "3.4000";  // beyond the 3 arcsec limit
  good.result.windowRmsRms = "0.2000";
  good.result.peakFailures = "1";
  good.result.stayPutFailures = "0";
  good.result.rmsFailures = "0";
  good.result.hasFigures = true;
  good.result.hasReport = true;
  good.result.hasConsole = true;
  BatchRun broken{"broken.dat.gz", "broken.dat.gz-0123456789ab", "broken.pchk", {}};
  broken.result.status = 1;
  broken.result.lastError = "gzip: stdin: <unexpected> end of file";
  return {good, broken};
}

TEST(batchPage, EscapesNamesAndMarksFailures) {
  const std::string page = batchPage(twoRuns());
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<unexpected>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; `touch x` &quot;q&quot; $(id).dat"),
            std::string::npos);
  EXPECT_NE(page.find("href=\"runs/_script_-0123456789ab/figures/index.html\""), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"failed\"><td>2</td>"), std::string::npos);
  EXPECT_NE(page.find("<tr><td>1</td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"over\">3.4000</td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"over\">1</td>"), std::string::npos);
  // The broken run left no report to link to.
  EXPECT_EQ(page.find("runs/broken.dat.gz-0123456789ab/broken.pchk"), std::string::npos);
}

TEST(trendScript, HoldsNoNameAndNoPointForAFailedRun) {
  const std::string script = trendScript(twoRuns());
  EXPECT_EQ(script.find("script>"), std::string::npos);
  EXPECT_EQ(script.find("broken"), std::string::npos);
  EXPECT_EQ(script.find('`'), std::string::npos);
  EXPECT_NE(
      script.find("\n1 NaN 3.4000 NaN 0.2000 1 0 0 NaN\n2 NaN NaN NaN NaN NaN NaN NaN 0\nEOD\n"),
      std::string::npos);
}

}  // namespace
}  // namespace probe
