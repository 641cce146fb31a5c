#pragma once

#include <memory>
#include <optional>
#include <string>

namespace probe {

// A --group pattern: a regular expression (ECMAScript, as std::regex reads
// it) whose first capture in a log's name names the log's group.
// The expression library stays behind this one file: GCC 12 warns falsely
// inside it when it is compiled with the sanitizers.
class GroupPattern {
 public:
  // Compiles `pattern`; throws CommandError (usage) when it is no regular
  // expression or has no group to capture.
  explicit GroupPattern(const std::string& pattern);
  ~GroupPattern();
  GroupPattern(GroupPattern&&) noexcept;
  GroupPattern& operator=(GroupPattern&&) noexcept;

  // The first capture of the first match in `name`; nothing when there is
  // no match or the capture is empty.
  std::optional<std::string> groupOf(const std::string& name) const;

 private:
  struct Compiled;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace probe
