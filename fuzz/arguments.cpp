// Command-line classification: the input is a list of arguments separated
// by NUL bytes, classified in a scratch directory that holds a few logs,
// some named like keywords or numbers. Arguments that ask for the usage
// text (a leading "-") end the run by design and are left out, and so are
// names outside the scratch directory, which may be anything.

#include <fcntl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "ScratchDirectory.h"
#include "app/ReadArguments.h"
#include "app/RunOptions.h"
#include "log/PositionLogReader.h"
#include "support/TempDir.h"
#include "text/files/OutputFile.h"
#include "text/reading/TextField.h"

using namespace probe;

namespace {

const char* const logNames[] = {"position.dat", "40", "plot", "obx", "pos 2.dat"};

bool leftOut(std::string_view argument) {
  // As the program sees it: trailing blanks dropped, a leading "-" a stop.
  const std::string_view name = trimRight(argument);
  if (!name.empty() && name.front() == '-') return true;
  return name.find('/') != std::string_view::npos || name == "." || name == "..";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::enterScratchDirectory();
  for (const char* name : logNames) {
    testing::writeFile(name, "header 1\nheader 2\n10:00:00.000 180.0 45.0 0 0 180.0 45.0\n");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= input.size() && words.size() < 24;) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    const std::string_view word = input.substr(start, end - start);
    if (!leftOut(word)) words.emplace_back(word);
    start = end + 1;
  }
  const std::vector<std::string_view> arguments(words.begin(), words.end());

  // Nothing here asks for the usage text, so nothing is written on it.
  static OutputFile console(::open("/dev/null", O_WRONLY), 6, "", OutputFile::Access::writeOnly,
                            {});
  RunOptions options;
  PositionLogReader reader;
  readArguments(arguments, console, options, reader);

  FUZZ_CHECK(options.antennaType == "Main" || options.antennaType == "OBX ", "antenna type |%s|",
             options.antennaType.c_str());
  FUZZ_CHECK(reader.isOpen() == !options.inputFile.empty(), "log open %d for input |%s|",
             reader.isOpen(), options.inputFile.c_str());
  if (reader.isOpen()) {
    bool known = false;
    for (const char* name : logNames) known = known || options.inputFile == name;
    FUZZ_CHECK(known, "input file |%s| is none of the logs", options.inputFile.c_str());
    PositionSample sample;
    FUZZ_CHECK(reader.readReference(sample), "the log's record was not read");
  }
  reader.close();
  return 0;
}
