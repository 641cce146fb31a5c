#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace probe::testing {

// What an undisturbed run gives, to compare a disturbed one with.
struct RunOutputs {
  ProgramResult result;
  std::map<std::string, std::string> files;  // every file of the directory afterwards
};

// Runs the program in a fresh directory that holds `inputs` (name and
// content), with these arguments and console input.
RunOutputs referenceRun(const std::map<std::string, std::string>& inputs,
                        const std::vector<std::string>& arguments, const std::string& input = "");

// Success when `part` is the beginning of `whole` and ends with a whole
// line (or is empty): what a file holds when a run ended early.
::testing::AssertionResult isWholeLinePrefix(const std::string& part, const std::string& whole);

}  // namespace probe::testing
