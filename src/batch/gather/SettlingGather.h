#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "batch/command/GroupPattern.h"
#include "batch/gather/BatchRun.h"
#include "batch/gather/GroupTable.h"
#include "batch/gather/LogAxis.h"
#include "batch/gather/ResponsePictures.h"
#include "batch/gather/SeasonGather.h"
#include "batch/gather/SeasonPictures.h"
#include "text/files/AtomicFile.h"
#include "kit/gnuplot/DrawPicture.h"

namespace probe {

// The season's switches, gathered run by run in log order: every row of
// every run's switches.csv into the output folder's switches.csv (the log
// and run folder first), each log's settle times into its summary row,
// each switch into its group (--group) and into the season's pictures, and
// each log and switch into the season in time (SeasonGather).
class SettlingGather {
 public:
  // `groupPattern`: a regular expression whose first capture of a log's
  // name, as given or found, names the log's group; empty: no groups.
  SettlingGather(std::filesystem::path outputFolder, const std::string& groupPattern,
                 SeasonGather& season);

  // Adds a run that ended well, and fills its result's settle times.
  void add(BatchRun& run, const std::filesystem::path& runFolder);
  // A run without results still counts in its group and has its place in
  // the per-log picture.
  void addWithout(const BatchRun& run);

  // Puts switches.csv in place and writes groups.csv (or removes an older
  // one when there are no groups).
  void finish();
  // The groups, with --group.
  const GroupTable* groups() const { return pattern_ ? &groups_ : nullptr; }
  // The pictures of the season (SeasonPictures), by the gnuplot found,
  // those per log along `axis` (of the logs gathered).
  void draw(PictureDrawings& pictures, const LogAxis& axis) const;

 private:
  std::string groupOf(const std::string& logName) const;
  // The group of the season's tables: "all" without --group.
  std::string seasonGroupOf(const std::string& logName) const;

  std::filesystem::path output_;
  std::optional<GroupPattern> pattern_;
  AtomicFile switches_;
  GroupTable groups_;
  ResponsePictures responses_;
  Season season_;
  SeasonGather& inTime_;
  bool timed_ = false;  // the settle time is the first run's antenna type's
};

}  // namespace probe
