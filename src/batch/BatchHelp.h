#pragma once

namespace probe {

// Writes the usage text on standard output.
void batchHelp();

}  // namespace probe
