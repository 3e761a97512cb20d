/*
 * Hides an int's decimal text by shifting each character twice along a fixed alphabet, and reads
 * such text back. The key is kept in the preference store as alphabet positions and is read afresh
 * for each conversion, so text can only be recovered while the key that made it is still stored.
 * Both directions cut the same two strings from the key and run the same shift routine over them
 * with opposite signs. Failure travels as the marker text BlockString inside the class and leaves
 * EnCrypt as -1.
 */
#include "services/privacy.h"

#include <charconv>

#include "platform/engine.h"
#include "services/privacy_alphabet.h"

namespace snipnet {
namespace {

// Length of the UTF-8 sequence that `lead` starts, 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
  // 0xC0, 0xC1 and 0xF5 upwards never occur in UTF-8, and 0x80 to 0xBF only continue a sequence,
  // so these all give 0.
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string KeyEntryName(int j) { return "ID" + std::to_string(j); }

// The first `length` key characters in order, and the last `length` backwards.
struct KeyParts {
  std::string forward, reverse;
};

// With twenty key characters and length 3, forward takes entries 1, 2, 3 and reverse takes 20, 19,
// 18. Above ten characters the two strings share entries.
KeyParts PartsFor(const std::vector<std::string>& key, size_t length) {
  KeyParts parts;
  if (length > key.size()) length = key.size();  // the shift then reports the short key
  for (size_t i = 0; i < length; ++i) {
    parts.forward += key[i];
    parts.reverse += key[key.size() - 1 - i];
  }
  return parts;
}

// Strict decimal reading: an optional minus sign and digits, nothing else,
// within the int range.
int ReadDecimalInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12A" yields 12 with ptr short of
  // the end and is refused here.
  if (text.empty() || ec != std::errc{} || ptr != end) return -1;
  return value;
}

}  // namespace

std::vector<std::string> SplitCharacters(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    bool wellFormed = n > 0 && i + n <= text.size();
    for (size_t k = 1; wellFormed && k < n; ++k)
      wellFormed = IsContinuation(static_cast<unsigned char>(text[i + k]));
    // Consuming a single byte guarantees progress, and lets the next byte start a valid character
    // again.
    if (!wellFormed) n = 1;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

Privacy::Privacy() : dict(PrivacyAlphabet().begin(), PrivacyAlphabet().end()) {}

void Privacy::CreatePassword() {
  // The last alphabet position is never drawn, as in the original key maker.
  // A key kept in part would decipher nothing: all twenty entries or none.
  const int n = static_cast<int>(dict.size());
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([&] {
    for (int j = 1; j <= LengthPassword; ++j) prefs.SetInt(KeyEntryName(j), engine().random().Range(0, n - 1));
  });
}

std::string Privacy::GetPassword() const {
  std::string key;
  for (int j = 1; j <= LengthPassword; ++j) {
    const int position = engine().prefs().GetInt(KeyEntryName(j));
    // The range is tested before the cast, because a negative position would become a huge index.
    const bool inAlphabet = position >= 0 && position < static_cast<int>(dict.size());
    key += inAlphabet ? dict[static_cast<size_t>(position)] : std::string(" ");
  }
  return key;
}

void Privacy::DeletePassword() {
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([&prefs] {
    for (int j = 1; j <= LengthPassword; ++j) prefs.DeleteKey(KeyEntryName(j));
  });
}

int Privacy::SearchDict(std::string_view cont) const {
  for (size_t i = 0; i < dict.size(); ++i)
    if (dict[i] == cont) return static_cast<int>(i);
  return -1;
}

// C++ keeps the sign of the dividend in %, so with 155 entries 3 - 10 = -7 stays -7 and needs the
// added 155 to become 148.
int Privacy::Stabilization(int w) const {
  const int n = static_cast<int>(dict.size());
  const int r = w % n;
  return r < 0 ? r + n : r;
}

std::string Privacy::VishenerCrypt(std::string_view text, std::string_view password,
                                   bool isEncrypt) const {
  const std::vector<std::string> chars = SplitCharacters(text);
  const std::vector<std::string> keyChars = SplitCharacters(password);
  if (keyChars.size() < chars.size()) return std::string(BlockString);
  std::string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    const int t = SearchDict(chars[i]);
    if (t == -1) return std::string(BlockString);
    const int k = SearchDict(keyChars[i]);
    if (k == -1) return std::string(BlockString);
    // Text "7" with key "5" moves forward to 7 + 5 = 12, which is "B"; moving back gives 12 - 5 =
    // 7 again.
    out += dict[static_cast<size_t>(Stabilization(isEncrypt ? t - k : t + k))];
  }
  return out;
}

std::string Privacy::Crypt(int count) const {
  const std::string s = std::to_string(count);
  const KeyParts parts = PartsFor(SplitCharacters(GetPassword()), s.size());
  // A block from the inner call contains spaces, which the alphabet lacks, so the outer call
  // blocks as well and the marker comes out unchanged.
  return VishenerCrypt(VishenerCrypt(s, parts.reverse, false), parts.forward, false);
}

int Privacy::EnCrypt(const std::string& cryptText) const {
  const size_t length = SplitCharacters(cryptText).size();
  if (length > static_cast<size_t>(LengthPassword)) return -1;
  const KeyParts parts = PartsFor(SplitCharacters(GetPassword()), length);
  const std::string u = VishenerCrypt(cryptText, parts.forward, true);
  // No shifted text can equal the marker by chance, since its spaces are not in the alphabet.
  if (u == BlockString) return -1;
  const std::string v = VishenerCrypt(u, parts.reverse, true);
  if (v == BlockString) return -1;
  return ReadDecimalInt(v);
}

}  // namespace snipnet
