#include "output/SwitchTable.h"

#include <string_view>

#include "output/Layouts.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

std::string_view verdict(bool passed) { return passed ? "y  " : "NO "; }

}  // namespace

void SwitchTable::writeHeader() {
  LayoutFormatter::write(*file_, layouts::text,
                         {"Switch#    3\"peak test Pass?   0.6\"rms test Pass?"});
}

void SwitchTable::onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) {
  LayoutFormatter::write(*file_, layouts::tableRow,
                         {switchNumber, verdict(peakPassed), verdict(rmsPassed)});
}

}  // namespace probe
