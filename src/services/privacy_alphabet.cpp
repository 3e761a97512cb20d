#include "services/privacy_alphabet.h"

namespace snipnet {

namespace {

// Digits and the minus sign first, so every int's decimal text is covered;
// then Latin, Cyrillic and symbols. No space: it is what marks "no character".
constexpr std::array<std::string_view, kPrivacyAlphabetSize> kAlphabet{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "А", "Б", "В", "Г", "Д", "Е", "Ё", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П",
    "Р", "С", "Т", "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я",
    "а", "б", "в", "г", "д", "е", "ё", "ж", "з", "и", "й", "к", "л", "м", "н", "о", "п",
    "р", "с", "т", "у", "ф", "х", "ц", "ч", "ш", "щ", "ъ", "ы", "ь", "э", "ю", "я",
    "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", ".", "/",
    ":", ";", "<", "=", ">", "?", "@", "[", "]", "^", "_", "~"};

constexpr bool EveryEntryFilled() {
  for (std::string_view e : kAlphabet)
    if (e.empty()) return false;
  return true;
}
// A short list would leave empty entries at the end instead of failing to compile.
static_assert(EveryEntryFilled(), "the alphabet needs exactly kPrivacyAlphabetSize entries");

}  // namespace

const std::array<std::string_view, kPrivacyAlphabetSize>& PrivacyAlphabet() { return kAlphabet; }

}  // namespace snipnet
