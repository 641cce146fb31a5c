/*
 * Runs the program in a temporary directory and keeps its result and files, and checks that a text
 * is a line-complete beginning of another.
 */
#include "support/ReferenceRun.h"

#include "support/TempDir.h"

namespace probe::testing {

RunOutputs referenceRun(const std::map<std::string, std::string>& inputs,
                        const std::vector<std::string>& arguments, const std::string& input) {
  TempDir dir;
  for (const auto& [name, content] : inputs) writeFile(dir.file(name), content);
  RunOutputs outputs;
  outputs.result = runProgram({dir.path().string(), arguments, input, {}});
  // The files are read while `dir` still exists; its destructor removes them. The inputs are among
  // them.
  outputs.files = filesIn(dir.path().string());
  return outputs;
}

::testing::AssertionResult isWholeLinePrefix(const std::string& part, const std::string& whole) {
  // A `part` longer than `whole` also differs here, so it fails.
  if (whole.compare(0, part.size(), part) != 0) {
    return ::testing::AssertionFailure()
           << "|" << part.substr(0, 2000) << "| does not begin |" << whole.substr(0, 2000) << "|";
  }
  if (!part.empty() && part.back() != '\n') {
    return ::testing::AssertionFailure()
           << "ends inside a line: ..."
           << part.substr(part.size() - std::min<std::size_t>(part.size(), 200));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace probe::testing
