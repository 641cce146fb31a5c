#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "analysis/AntennaTiming.h"
#include "text/files/OutputFile.h"

namespace probe {

// "pointingProbe.gnuplot": for every measured switch a block that zooms on
// the switch, draws the test limits and plots the errors; "exit" at the end.
class PlotScriptWriter {
 public:
  PlotScriptWriter(std::unique_ptr<OutputFile> file, const AntennaTiming& timing,
                   std::string_view inputFile);

  void onSwitchStart(int switchNumber, double switchTime);
  // Writes "exit" and closes the script.
  void finish();
  // Writes what is buffered, for a reader who follows the file.
  void flush() { file_->flush(); }

 private:
  std::unique_ptr<OutputFile> file_;
  AntennaTiming timing_;
  std::string quotedInput_;  // the input name, safe inside the title's quotes
};

}  // namespace probe
