#include "output/SwitchTable.h"

#include <string_view>

#include "text/LayoutFormatter.h"

namespace probe {
namespace {

const Layout headerLine = Layout::parse("(a,a)");
const Layout row = Layout::parse("(i4,14x,a3,18x,a3)");

std::string_view verdict(bool passed) { return passed ? "y  " : "NO "; }

}  // namespace

void SwitchTable::writeHeader() {
  LayoutFormatter::write(*file_, headerLine,
                         {"Switch#    3\"peak test Pass?   0.6\"rms test Pass?"});
}

void SwitchTable::onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) {
  LayoutFormatter::write(*file_, row, {switchNumber, verdict(peakPassed), verdict(rmsPassed)});
}

}  // namespace probe
