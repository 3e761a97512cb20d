/*
 * Supplies the shared edge values for the preference tests, and the comparison and short
 * description those tests use to check and report them.
 */
#include "pref_values.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>

namespace snipnet::testing {

std::vector<PrefCase> EdgePrefCases() {
  using F = std::numeric_limits<float>;
  using I = std::numeric_limits<int>;
  // Names double as keys, so they must stay distinct or a later case would overwrite an earlier
  // one. The text with an embedded nul passes its length, 6 + 1 + 5 = 12, because the constructor
  // without one would stop at "before".
  return {
      {"int zero", {0}},
      {"int negative", {-1}},
      {"int max", {I::max()}},
      {"int min", {I::min()}},
      {"float tenth", {0.1f}},
      {"float third", {1.0f / 3.0f}},
      {"float negative zero", {-0.0f}},
      {"float smallest subnormal", {F::denorm_min()}},
      {"float max", {F::max()}},
      {"float lowest", {F::lowest()}},
      {"float infinity", {F::infinity()}},
      {"float negative infinity", {-F::infinity()}},
      {"float nan", {F::quiet_NaN()}},
      {"string empty", {std::string()}},
      {"string plain", {std::string("right")}},
      {"string sql", {std::string("x'); DROP TABLE prefs; --\" ?1 :name")}},
      {"string unicode", {std::string("ünïcødé ✂ 日本")}},
      {"string embedded nul", {std::string("before\0after", 12)}},
      {"string long", {std::string(100000, 'z')}},
      {"", {std::string("the empty key")}},
      {"key with 'quotes' and \"doubles\"", {7}},
  };
}

bool SameStoredValue(const PrefValue& a, const PrefValue& b) {
  if (a.type() != b.type()) return false;
  if (a.type() == PrefType::Float) {
    // With ==, NaN would differ from itself and -0.0f would equal 0.0f, so the bits are compared
    // instead.
    return std::bit_cast<uint32_t>(std::get<float>(a.value)) == std::bit_cast<uint32_t>(std::get<float>(b.value));
  }
  return a == b;
}

std::string Describe(const PrefValue& value) {
  std::ostringstream text;
  text << PrefTypeName(value.type()) << " ";
  std::visit([&](const auto& v) { text << v; }, value.value);
  // The cut keeps the 100000-character case from flooding a failure message.
  return text.str().substr(0, 80);
}

}  // namespace snipnet::testing
