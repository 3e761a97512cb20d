#pragma once
// Preference values worth storing in tests: type edges, floats that a lossy
// conversion would change, and texts that would break spliced SQL.
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace snipnet::testing {

struct PrefCase {
  std::string key;
  PrefValue value;
};

std::vector<PrefCase> EdgePrefCases();

// Equal types and values, floats compared bit for bit (so -0.0 and NaN count).
bool SameStoredValue(const PrefValue& a, const PrefValue& b);

std::string Describe(const PrefValue& value);

}  // namespace snipnet::testing
