/*
 * Stores what capture receives, without copying the strings, for count and at to read; until
 * capture runs there are no arguments.
 */
#include "text/files/Arguments.h"

namespace probe::arguments {
namespace {

int argumentCount = 0;
char** argumentValues = nullptr;

}  // namespace

void capture(int argc, char** argv) {
  argumentCount = argc > 0 ? argc - 1 : 0;
  argumentValues = argv;
}

int count() { return argumentCount; }

std::string_view at(int index) {
  if (index < 1 || index > argumentCount) return {};
  return argumentValues[index];
}

}  // namespace probe::arguments
