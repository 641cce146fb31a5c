#include "analysis/AntennaTiming.h"

namespace probe {

AntennaTiming timingFor(std::string_view antennaType) {
  while (!antennaType.empty() && antennaType.back() == ' ') antennaType.remove_suffix(1);
  return antennaType == "OBX" ? compactTiming : mainTiming;
}

}  // namespace probe
