/*
 * Builds a row's first value from the field its firstType selects; for an int, firstIsToday puts
 * today ahead of firstWhole.
 */
#include "keys/stored_key.h"

#include <string>

namespace snipnet::pref_keys {

PrefValue FirstRunValue(const StoredKey& row, int today) {
  switch (row.firstType) {
    case PrefType::Float: return PrefValue{row.firstNumber};
    case PrefType::String: return PrefValue{std::string(row.firstText)};
    case PrefType::Int: break;
  }
  return PrefValue{row.firstIsToday ? today : row.firstWhole};
}

}  // namespace snipnet::pref_keys
