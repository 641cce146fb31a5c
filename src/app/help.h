#pragma once

namespace probe {

// Writes the usage text on the console.
void help();

}  // namespace probe
