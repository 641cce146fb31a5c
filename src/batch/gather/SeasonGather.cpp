/*
 * Places switches in time, charts the logs' figures per group and writes the results as tables and
 * pictures. `addSwitch` fills the wind bins and `addLog` the logs and group numbers; `finish` then
 * computes `chart_`, which `changeLines`, `health` and `draw` read, so it has to run after the
 * last log and before them. A group given to `addSwitch` also needs an `addLog` before the
 * drawing, because picture names look up its number.
 */
#include "batch/gather/SeasonGather.h"

#include <utility>

#include "batch/plan/OutputFolderFiles.h"
#include "batch/season/ChangeLine.h"
#include "batch/season/ControlChartPicture.h"
#include "batch/season/SeasonTables.h"
#include "batch/season/WindPicture.h"
#include "text/files/AtomicFile.h"
#include "text/tables/CsvValues.h"
#include "text/writing/CsvField.h"
#include "text/writing/PlainDecimal.h"

namespace fs = std::filesystem;

namespace probe {
namespace {

// Writes `file` whole: the header, then a record per row.
template <typename Rows, typename Fields>
void writeTable(const fs::path& file, const auto& columns, const Rows& rows, Fields fields) {
  std::string csv = csvRecord(columns);
  for (const auto& row : rows) csv += csvRecord(fields(row));
  writeFileAtomically(file, csv);
}

}  // namespace

SeasonGather::SeasonGather(fs::path outputFolder, std::size_t baseline,
                           std::optional<WeatherTable> weather)
    : output_(std::move(outputFolder)), baseline_(baseline), weather_(std::move(weather)) {}

void SeasonGather::addSwitch(const BatchRun& run, const std::string& group,
                             const SwitchSettlingRow& figures, const SwitchRow& row,
                             GatheredSwitchRow& gathered) {
  using W = SwitchWeatherColumn;
  // Cleared first, so that an early return below leaves the columns it didn't reach empty.
  gathered[W::switchTime].clear();
  gathered[W::windSpeed].clear();
  gathered[W::temperature].clear();
  if (!run.date.date) return;
  const std::optional<double> time = numberIn(row[SwitchColumn::time]);
  if (!time) return;
  const std::optional<UtcInstant> when = instantAfter(*run.date.date, *time);
  if (!when) return;
  gathered[W::switchTime] = when->isoText();
  if (!weather_) return;
  const WeatherRow* weather = weather_->nearest(*when);
  if (weather == nullptr) return;
  gathered[W::windSpeed] = roundedDecimal(weather->windSpeed);
  gathered[W::temperature] = roundedDecimal(weather->temperature);
  wind_.add(group, weather->windSpeed,
            {figures.settleTime, figures.windowRms, figures.peakPassed, figures.stayPutPassed,
             figures.rmsPassed});
}

void SeasonGather::addLog(const BatchRun& run, const std::string& group) {
  // The size is read before the push, so numbers start at 0 in the order of first logs: for groups
  // a, b, a the map gets a = 0 and b = 1, and the third `emplace` changes nothing.
  if (groupNumbers_.emplace(group, groups_.size()).second) groups_.push_back(group);
  SeasonLog log{group, run.logName, run.logStart, {}};
  if (run.result.endedWell()) {
    log.values[static_cast<std::size_t>(SeasonMetric::settleTimeP50)] =
        numberIn(run.result.settleTimeP50);
    log.values[static_cast<std::size_t>(SeasonMetric::windowRmsAverage)] =
        numberIn(run.result.windowRmsAverage);
  }
  logs_.push_back(std::move(log));
}

void SeasonGather::finish() {
  chart_ = seasonChart(logs_, baseline_);
  writeTable(output_ / outputFile::season, seasonCsv::columns, chart_.rows,
             [this](const SeasonRow& row) { return seasonCsv::fields(row, logs_); });
  writeTable(output_ / outputFile::changes, changesCsv::columns, chart_.changes,
             [](const ChangeRow& row) { return changesCsv::fields(row); });
  if (weather_) {
    writeTable(output_ / outputFile::wind, windCsv::columns, wind_.rows(),
               [](const WindRow& row) { return windCsv::fields(row); });
  } else {
    std::error_code ignored;
    fs::remove(output_ / outputFile::wind, ignored);
  }
}

std::vector<std::string> SeasonGather::changeLines() const {
  std::vector<std::string> lines;
  for (const ChangeRow& change : chart_.changes) lines.push_back(changeLine(change));
  return lines;
}

// The number in the name is one-based, so the third group's picture ends in `3.svg`; `at` throws
// for a group that `addLog` never saw.
std::string SeasonGather::pictureName(std::string_view start, const std::string& group) const {
  return std::string(start) + std::to_string(groupNumbers_.at(group) + 1) + ".svg";
}

SeasonHealth SeasonGather::health() const {
  SeasonHealth health{chart_.baseline, {}, chart_.changes};
  for (const SeasonSeries& series : chart_.series) {
    SeriesHealth& s = health.series.emplace_back();
    s.group = series.group;
    s.metric = series.metric;
    s.logs = series.rowCount;
    s.changed = series.change.has_value();
    s.picture = pictureName(outputFile::controlChartStart, series.group);
    // Without rows the index below would miss the series: with `firstRow` 10 it would be 9, and
    // with 0 it would wrap around.
    if (series.rowCount == 0) continue;
    // A series' rows lie side by side in `chart_.rows`: with `firstRow` 10 and 4 rows, the latest
    // is row 13.
    const SeasonRow& latest = chart_.rows[series.firstRow + series.rowCount - 1];
    if (latest.point) {
      s.ewma = latest.point->ewma;
      s.upperLimit = latest.point->upperLimit;
      s.outOfControl = latest.point->outOfControl;
    }
  }
  return health;
}

void SeasonGather::draw(PictureDrawings& pictures) const {
  std::set<std::string> drawn;
  for (const std::string& group : groups_) {
    const std::string picture = pictureName(outputFile::controlChartStart, group);
    pictures.draw(output_, picture, controlChartScript(chart_, logs_, group));
    drawn.insert(picture);
  }
  if (weather_) {
    const std::vector<WindRow> rows = wind_.rows();
    for (std::size_t i = 0; i < wind_.groups().size(); ++i) {
      // The wind table has its own list of groups, so `i` picks the group there, while the file
      // name takes the number from `addLog`; a group's control chart and wind picture thus share a
      // number.
      const std::string picture = pictureName(outputFile::windPictureStart, wind_.groups()[i]);
      pictures.draw(output_, picture, windPictureScript(wind_, rows, i));
      drawn.insert(picture);
    }
  }
  // Has to follow both loops, or the wind pictures just drawn would be removed. Without weather
  // `drawn` holds none of them, so older wind pictures go.
  removePicturesBut(drawn);
}

void SeasonGather::removePictures() const { removePicturesBut({}); }

// Touches only `.svg` names with one of the two starts, and an empty set removes them all. A
// folder that can't be opened yields no entries, and a failed removal is ignored.
void SeasonGather::removePicturesBut(const std::set<std::string>& drawn) const {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(output_, error)) {
    const std::string name = entry.path().filename().string();
    const bool ours = name.starts_with(outputFile::controlChartStart) ||
                      name.starts_with(outputFile::windPictureStart);
    if (ours && name.ends_with(".svg") && !drawn.contains(name)) fs::remove(entry.path(), error);
  }
}

}  // namespace probe
