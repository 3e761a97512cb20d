// Creation and upgrade of the preference store, the daily advert quotas and
// the derived statistic.
#include "game/menu.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"
#include "services/privacy.h"
#include "themes/market.h"

namespace snipnet {

using namespace pref_keys;

void Menu::UpgradeStore() {
  // All of the new layout is kept, or none of it: a store left half upgraded
  // would be taken for a current one at the next start.
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([this, &prefs] { UpgradeStoreKeys(prefs); });
}

void Menu::UpgradeStoreKeys(PrefStore& prefs) {
  if (prefs.HasKey(kVersion)) {
    if (prefs.GetInt(kVersion) == 1) {
      prefs.SetInt(kVersion, kCurrentVersion);
      WriteCommonTail(kFalse);
    }
    return;
  }
  if (prefs.HasKey(kMaxScore)) {
    // The unversioned store kept these two enciphered; a value that cannot
    // be deciphered becomes -1 and is kept as such.
    Privacy* cipher = p.get();
    const int maxScore = cipher ? cipher->EnCrypt(prefs.GetString(kMaxScore)) : -1;
    const int money = cipher ? cipher->EnCrypt(prefs.GetString(kMoney)) : -1;
    prefs.DeleteKey(kMaxScore);
    prefs.DeleteKey(kMoney);
    if (cipher) cipher->DeletePassword();
    WriteFreshProgress(maxScore, money, kFalse);  // a legacy player never sees the tutorial
    WriteCommonTail(kFalse);
    return;
  }
  WriteFreshProgress(0, 0, kTrue);
  WriteCommonTail("");
}

void Menu::WriteFreshProgress(int maxScore, int money, const std::string& teachFlag) {
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(kMaxScore, maxScore);
  prefs.SetInt(kMoney, money);
  prefs.SetInt(kVersion, kCurrentVersion);
  prefs.SetInt(kExperience, 0);
  prefs.SetInt(kLevel, 0);
  prefs.SetFloat(kSound, 0.5f);
  prefs.SetFloat(kMusic, 0.0f);
  prefs.SetString(kTeach, teachFlag);
}

void Menu::WriteCommonTail(const std::string& firstGame) {
  PrefStore& prefs = engine().prefs();
  prefs.SetString(kHand, kRight);
  prefs.SetString(kNotifications, kOn);
  prefs.SetString(kFirstGame, firstGame);
  prefs.SetFloat(kMiddleScoreInGame, 0.0f);
  prefs.SetInt(kMaxCutSimpleScore, 0);
  prefs.SetInt(kMaxCutSimpleMoney, 0);
  prefs.SetInt(kMaxCutGameMoney, 0);
  prefs.SetInt(kRemoveMoney, 0);
  prefs.SetInt(kAllMoney, 0);
  prefs.SetInt(kAllGames, 0);
  prefs.SetInt(kAdsReward, kDailyAdverts);
  prefs.SetInt(kAdsRestart, kDailyAdverts);
  prefs.SetInt(kDay, engine().app().DayOfYear());
}

void Menu::ResetDailyQuotas() {
  // Any change of the day of the year resets, backwards too.
  PrefStore& prefs = engine().prefs();
  const int today = engine().app().DayOfYear();
  if (prefs.GetInt(kDay) == today) return;
  prefs.Atomically([&prefs, today] {
    prefs.SetInt(kDay, today);
    prefs.SetInt(kAdsReward, kDailyAdverts);
    prefs.SetInt(kAdsRestart, kDailyAdverts);
  });
}

void Menu::WriteMiddleScore() {
  PrefStore& prefs = engine().prefs();
  const int games = ReadReachable(prefs, kAllGames);
  const float middle =
      games == 0 ? 0.0f : static_cast<float>(ReadReachable(prefs, kExperience)) / static_cast<float>(games);
  prefs.SetFloat(kMiddleScoreInGame, middle);
}

void Menu::PrefsStartGenerate2() {
  const Market* m = market.get();
  if (!m) return;
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([m, &prefs] {
    for (size_t i = 0; i < m->locks.size(); ++i) prefs.SetString(Market::LockKey(static_cast<int>(i)), kLocked);
  });
}

}  // namespace snipnet
