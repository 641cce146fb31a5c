/*
 * Picks the timing row by a case-sensitive match, so "obx" gets the main times.
 */
#include "analysis/AntennaTiming.h"

#include "text/reading/TextField.h"

namespace probe {

AntennaTiming timingFor(std::string_view antennaType) {
  return trimRight(antennaType) == "OBX" ? compactTiming : mainTiming;
}

}  // namespace probe
