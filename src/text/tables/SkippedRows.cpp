/*
 * Gathers the rows set aside during a reading into a count, the first line numbers and one reason,
 * then words them as a single message.
 */
#include "text/tables/SkippedRows.h"

namespace probe {

void SkippedRows::add(const CsvReader& records, std::string_view reason) {
  if (count_++ == 0) {
    file_ = records.name();
    firstReason_ = reason;
  }
  if (lines_.size() < linesNamed) lines_.push_back(records.lineNumber());
}

std::string SkippedRows::message() const {
  if (count_ == 0) return {};
  std::string text = std::to_string(count_) + (count_ == 1 ? " row of " : " rows of ") + file_ +
                     " set aside (line" + (count_ == 1 ? " " : "s ");
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The last line takes " and " only when no row goes unnamed: of 12 rows, the ten lines keep
    // their commas and " and 2 more" ends the list.
    if (i > 0) text += i + 1 == lines_.size() && count_ == lines_.size() ? " and " : ", ";
    text += std::to_string(lines_[i]);
  }
  if (count_ > lines_.size()) text += " and " + std::to_string(count_ - lines_.size()) + " more";
  if (count_ > 1) text += "; line " + std::to_string(lines_.front());
  return text + ": " + firstReason_ + ")";
}

}  // namespace probe
