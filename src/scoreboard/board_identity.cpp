/*
 * Accepts a stored id and key by length and lowercase hexadecimal digits alone, and replaces both
 * when either one fails.
 */
#include "scoreboard/board_identity.h"

#include "keys/pref_keys.h"
#include "platform/secure_random.h"

namespace snipnet {
namespace {

bool IsLowerHex(std::string_view text, size_t digits) {
  if (text.size() != digits) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

bool IsPlayerId(std::string_view text) { return IsLowerHex(text, kPlayerIdDigits); }

bool IsPlayerKey(std::string_view text) { return IsLowerHex(text, kPlayerKeyDigits); }

BoardIdentity EnsureBoardIdentity(PrefStore& prefs) {
  BoardIdentity id{prefs.GetString(pref_keys::kBoardPlayer), prefs.GetString(pref_keys::kBoardKey)};
  if (IsPlayerId(id.player) && IsPlayerKey(id.key)) return id;
  id = {SecureRandomHex(kPlayerIdDigits / 2), SecureRandomHex(kPlayerKeyDigits / 2)};
  // The check above looks at form only, so a new id stored beside an old key would pass it;
  // writing both in one atomic step keeps the pair together.
  prefs.Atomically([&] {
    prefs.SetString(pref_keys::kBoardPlayer, id.player);
    prefs.SetString(pref_keys::kBoardKey, id.key);
  });
  return id;
}

}  // namespace snipnet
