#pragma once
// The cipher alphabet of the first storage version. Its order is part of the
// stored format: a character's position is its number in the cipher.
#include <array>
#include <cstddef>
#include <string_view>

namespace snipnet {

inline constexpr std::size_t kPrivacyAlphabetSize = 155;

// Each entry is one character in UTF-8.
const std::array<std::string_view, kPrivacyAlphabetSize>& PrivacyAlphabet();

}  // namespace snipnet
