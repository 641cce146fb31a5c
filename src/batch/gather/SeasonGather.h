#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "batch/gather/BatchRun.h"
#include "batch/gather/GatheredSwitches.h"
#include "batch/season/SeasonChart.h"
#include "batch/season/WeatherTable.h"
#include "batch/season/WindTable.h"
#include "kit/settling/RunSwitches.h"
#include "kit/gnuplot/DrawPicture.h"

namespace probe {

// How one group's chart of one metric stands at its latest log.
struct SeriesHealth {
  std::string group;
  SeasonMetric metric = SeasonMetric::settleTimeP50;
  std::size_t logs = 0;            // dated logs with a value
  std::optional<double> ewma;      // at the latest log, when the series has a chart
  std::optional<double> upperLimit;
  bool outOfControl = false;       // at the latest log
  bool changed = false;            // somewhere after its baseline
  std::string picture;             // the group's control chart
};

// The season at a glance, for the page: every series, then every change.
struct SeasonHealth {
  std::size_t baseline = 0;
  std::vector<SeriesHealth> series;
  std::vector<ChangeRow> changes;
};

// The season in time, gathered run by run in log order: each log's figures
// (for season.csv, changes.csv and the control charts) and each switch's
// time and weather (the switch columns of the batch's switches.csv, and
// wind.csv with --weather).
class SeasonGather {
 public:
  SeasonGather(std::filesystem::path outputFolder, std::size_t baseline,
               std::optional<WeatherTable> weather);

  // A switch of `run`, in `group`: sets its row's time and weather, and
  // counts it in its bin of wind.
  void addSwitch(const BatchRun& run, const std::string& group, const SwitchSettlingRow& figures,
                 const SwitchRow& row, GatheredSwitchRow& gathered);
  // A log, with its figures as the summary shows them (none for one that
  // did not end well).
  void addLog(const BatchRun& run, const std::string& group);

  // Charts the season and writes season.csv, changes.csv and, with weather,
  // wind.csv (without, an older one goes).
  void finish();
  // The console's lines, one per change (changeLine).
  std::vector<std::string> changeLines() const;
  SeasonHealth health() const;
  // A control chart per group and, with weather, settle times against the
  // wind per group that has a switch in a wind; pictures of an older
  // gathering that are not drawn again go.
  void draw(PictureDrawings& pictures) const;
  // Removes every picture of the season in time, as an interrupted batch
  // leaves none of an older gathering behind.
  void removePictures() const;

 private:
  std::string pictureName(std::string_view start, const std::string& group) const;
  void removePicturesBut(const std::set<std::string>& drawn) const;

  std::filesystem::path output_;
  std::size_t baseline_;
  std::optional<WeatherTable> weather_;
  std::vector<SeasonLog> logs_;
  std::vector<std::string> groups_;  // in the order of their first log
  std::unordered_map<std::string, std::size_t> groupNumbers_;
  WindTable wind_;
  SeasonChart chart_;
};

}  // namespace probe
