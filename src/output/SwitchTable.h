#pragma once

#include <memory>

#include "text/files/OutputFile.h"

namespace probe {

// "switch.failures": a header and one pass/fail row per fully measured switch.
class SwitchTable {
 public:
  explicit SwitchTable(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  void writeHeader();
  void onVerdict(int switchNumber, bool peakPassed, bool rmsPassed);
  void close() { file_->close(); }
  // Writes what is buffered, for a reader who follows the file.
  void flush() { file_->flush(); }

 private:
  std::unique_ptr<OutputFile> file_;
};

}  // namespace probe
