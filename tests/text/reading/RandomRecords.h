#pragma once

#include <random>
#include <string>

namespace probe::testing {

// Random free-form records, to compare two ways of reading them: values of
// every form that a read takes or refuses (integers, reals with long digit
// strings, leading zeros and long exponents, infinities, NaN payloads,
// repeats, stray characters), and between them blanks, tabs, CRs, commas and
// slashes; now and then a run thousands of characters long.
std::string randomRecord(std::mt19937_64& random);

// One value of the kinds above, without blanks, commas or slashes.
std::string randomValue(std::mt19937_64& random);

}  // namespace probe::testing
