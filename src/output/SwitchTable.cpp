/*
 * Writes the table through fixed layouts, one row per verdict in call order; writeHeader() has to
 * run first for the header to stand on top.
 */
#include "output/SwitchTable.h"

#include <string_view>

#include "output/Layouts.h"
#include "output/SwitchTableLayout.h"
#include "text/writing/LayoutFormatter.h"

namespace probe {
namespace {

// Both texts are three characters, exactly filling the row's a3 fields.
std::string_view verdict(bool passed) {
  return passed ? switchTableLayout::passed : switchTableLayout::failed;
}

}  // namespace

void SwitchTable::writeHeader() {
  LayoutFormatter::write(*file_, layouts::text, {switchTableLayout::header});
}

void SwitchTable::onVerdict(int switchNumber, bool peakPassed, bool rmsPassed) {
  LayoutFormatter::write(*file_, layouts::tableRow,
                         {switchNumber, verdict(peakPassed), verdict(rmsPassed)});
}

}  // namespace probe
