/*
 * Spreads each run's switch figures over several collections in one pass: the combined
 * switches.csv, the run's own result, the Season behind the pictures, the groups, the responses
 * and the season in time. Every log must come through either add or addWithout, in log order,
 * because the Season's per-log vectors are matched to logs by position alone. After the last log,
 * finish puts the files in place; draw only reads what was gathered.
 */
#include "batch/gather/SettlingGather.h"

#include <algorithm>
#include <string_view>

#include "analysis/AntennaTiming.h"
#include "batch/gather/GatheredSwitches.h"
#include "batch/plan/OutputFolderFiles.h"
#include "kit/gnuplot/GnuplotNumber.h"
#include "kit/response/PowerDensityTables.h"
#include "kit/settling/Percentiles.h"
#include "kit/settling/SwitchesCsv.h"
#include "text/writing/PlainDecimal.h"

namespace probe {

// The path of switches_ is built from output_, which works because the class declares output_
// first; members are initialised in that order.
SettlingGather::SettlingGather(std::filesystem::path outputFolder, const std::string& groupPattern,
                               SeasonGather& season)
    : output_(std::move(outputFolder)), switches_(output_ / outputFile::switches), inTime_(season) {
  if (!groupPattern.empty()) pattern_.emplace(groupPattern);
  // Points into this same object, so a copied or moved gatherer would carry a pointer to the old
  // one's groups.
  season_.groups = &groups_;
  season_.grouped = pattern_.has_value();
  switches_.write(GatheredSwitchRow::header());
}

std::string SettlingGather::groupOf(const std::string& logName) const {
  if (!pattern_) return "all logs";
  // A name the pattern does not match goes to "other", so no log drops out of the groups.
  return pattern_->groupOf(logName).value_or("other");
}

std::string SettlingGather::seasonGroupOf(const std::string& logName) const {
  return pattern_ ? groupOf(logName) : "all";
}

void SettlingGather::add(BatchRun& run, const std::filesystem::path& runFolder) {
  const RunSwitches table = readRunSwitches(runFolder / SwitchesCsv::fileName);
  GatheredSwitchRow gathered;
  gathered[GatheredColumn::log] = run.logName;
  gathered[GatheredColumn::runFolder] = run.runFolder;
  const std::string seasonGroup = seasonGroupOf(run.logName);
  std::string rows;
  // Rows and figures run in parallel: index i means the same switch in both.
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    gathered.take(table.rows[i]);
    inTime_.addSwitch(run, seasonGroup, table.figures[i], table.rows[i], gathered);
    rows += gathered.record();
  }
  switches_.write(rows);

  std::vector<double> settleTimes;
  for (const SwitchSettlingRow& f : table.figures) {
    if (f.settleTime) settleTimes.push_back(*f.settleTime);
    // A switch lacking its error or a position still counts among the settle times but is left out
    // of the picture. The count goes up with each line added to positions.
    if (f.settleError && f.azimuth && f.elevation) {
      season_.positions += gnuplotNumber(*f.azimuth, 3) + " " + gnuplotNumber(*f.elevation, 3) +
                           " " + gnuplotNumber(*f.settleError, 4) + "\n";
      // The first switch replaces the default zeros. Otherwise elevations from 40 to 60 would get
      // a range that starts at 0.
      const bool first = season_.positionCount++ == 0;
      season_.azimuthLow = first ? *f.azimuth : std::min(season_.azimuthLow, *f.azimuth);
      season_.azimuthHigh = first ? *f.azimuth : std::max(season_.azimuthHigh, *f.azimuth);
      season_.elevationLow = first ? *f.elevation : std::min(season_.elevationLow, *f.elevation);
      season_.elevationHigh = first ? *f.elevation : std::max(season_.elevationHigh, *f.elevation);
    }
  }
  const Spread spread = spreadOf(settleTimes);
  RunResult& r = run.result;
  r.settledSwitches = std::to_string(settleTimes.size());
  r.settleTimeP50 = roundedDecimal(spread.p50);
  r.settleTimeP90 = roundedDecimal(spread.p90);
  r.settleTimeMax = roundedDecimal(spread.max);
  // Only the first run that reaches add sets the time; logs passed to addWithout do not count.
  if (!timed_) {
    season_.settleTime = timingFor(r.antennaType).settleTime;
    timed_ = true;
  }
  season_.logP50.push_back(spread.p50);
  season_.logP90.push_back(spread.p90);
  const std::optional<DwellBands> bands =
      spectrumBandsCsv::read((runFolder / spectrumBandsCsv::fileName).string());
  // Without bands the four dwell fields of the result stay as they were.
  if (bands) {
    const SpectrumBandsRow row = spectrumBandsCsv::row(*bands);
    r.dwellSegments = row[SpectrumBandsColumn::segments];
    r.rmsBelow1Hz = row[SpectrumBandsColumn::rmsBelow1Hz];
    r.rmsFrom1Hz = row[SpectrumBandsColumn::rmsFrom1Hz];
    r.peakFrequency = row[SpectrumBandsColumn::peakFrequency];
  }
  inTime_.addLog(run, seasonGroup);
  groups_.add(groupOf(run.logName), run.logName, table, bands);
  responses_.add(groupOf(run.logName), table, runFolder);
}

void SettlingGather::addWithout(const BatchRun& run) {
  inTime_.addLog(run, seasonGroupOf(run.logName));
  // Empty entries hold the log's position, so the figures of later logs do not shift onto it.
  season_.logP50.emplace_back();
  season_.logP90.emplace_back();
  groups_.add(groupOf(run.logName), run.logName, {});
}

void SettlingGather::finish() {
  switches_.commit();
  const std::filesystem::path groups = output_ / outputFile::groups;
  if (pattern_) {
    writeFileAtomically(groups, groups_.csv());
  } else {
    // Having no older file to remove is the usual case, and a failed removal does not fail the
    // batch.
    std::error_code ignored;
    std::filesystem::remove(groups, ignored);
  }
}

void SettlingGather::draw(PictureDrawings& pictures, const LogAxis& axis) const {
  drawSeason(output_, season_, axis, pictures);
  responses_.draw(output_, pictures);
}

}  // namespace probe
