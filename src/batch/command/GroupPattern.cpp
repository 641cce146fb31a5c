/*
 * Compiles a regular expression once, then searches names with it for their group. The constructor
 * refuses a pattern without a capture, so groupOf can count on match[1] being there.
 */
#include "batch/command/GroupPattern.h"

#include <regex>

#include "text/files/CommandError.h"

namespace probe {

struct GroupPattern::Compiled {
  std::regex expression;
};

GroupPattern::GroupPattern(const std::string& pattern) {
  try {
    compiled_ = std::make_unique<Compiled>(Compiled{std::regex(pattern)});
  } catch (const std::regex_error& e) {
    throw CommandError("--group: not a regular expression: " + pattern + " (" + e.what() + ")",
                       CommandError::Kind::usage);
  }
  // Only capturing parentheses count: "a(b)" has one mark, "a(?:b)" has none and is refused.
  if (compiled_->expression.mark_count() == 0) {
    throw CommandError("--group needs a group in parentheses to name a log's group: " + pattern,
                       CommandError::Kind::usage);
  }
}

// Defaulted here, where Compiled is complete, as unique_ptr needs in order to delete it.
GroupPattern::~GroupPattern() = default;
GroupPattern::GroupPattern(GroupPattern&&) noexcept = default;
GroupPattern& GroupPattern::operator=(GroupPattern&&) noexcept = default;

// Not to be called on a moved-from object, whose compiled_ is null.
std::optional<std::string> GroupPattern::groupOf(const std::string& name) const {
  std::smatch match;
  // The search may match anywhere in the name. A capture can sit out a match: "x|(y)" on "x"
  // matches with match[1] unset, which gives no group.
  if (std::regex_search(name, match, compiled_->expression) && match[1].matched &&
      match[1].length() > 0) {
    return match[1].str();
  }
  return std::nullopt;
}

}  // namespace probe
