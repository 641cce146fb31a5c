#pragma once

namespace probe {

// A time of day earlier than the reference belongs to a later day: as many
// whole days of 86400 s are added as bring it to the reference or beyond.
// Times that are not finite are left as they are.
double carryPastMidnight(double timeOfDay, double referenceTime);

}  // namespace probe
