// Creation and upgrade of the preference store, the daily advert quotas and
// the derived statistic.
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "game/menu.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"
#include "services/privacy.h"
#include "themes/market.h"

namespace snipnet {

using namespace pref_keys;

namespace {

// Values a way into the current layout writes instead of the rows' own.
using FirstRunValues = std::map<std::string, PrefValue>;

void Store(PrefStore& prefs, const std::string& key, const PrefValue& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>)
          prefs.SetInt(key, v);
        else if constexpr (std::is_same_v<T, float>)
          prefs.SetFloat(key, v);
        else
          prefs.SetString(key, v);
      },
      value.value);
}

// Every row of `group`, with its first-run value unless `instead` has another.
void WriteFirstRun(PrefStore& prefs, FirstRun group, int today, const FirstRunValues& instead) {
  for (const StoredKey& row : kStoredKeys) {
    if (row.firstRun != group) continue;
    const auto other = instead.find(row.name);
    Store(prefs, row.name, other != instead.end() ? other->second : FirstRunValue(row, today));
  }
}

// A store of this layout whose "version" row was lost (a row that no longer
// read when the store was set aside) still keeps "MaxScore" as a plain int;
// the unversioned layout kept it enciphered, as a text. Taken for that one,
// its best score and money would become -1.
bool LostItsVersion(const PrefStore& prefs) {
  const auto all = prefs.All();
  const auto best = all.find(kMaxScore);
  return best != all.end() && best->second.type() == PrefType::Int;
}

}  // namespace

void Menu::UpgradeStore() {
  // All of the new layout is kept, or none of it: a store left half upgraded
  // would be taken for a current one at the next start.
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([this, &prefs] { UpgradeStoreKeys(prefs); });
}

void Menu::UpgradeStoreKeys(PrefStore& prefs) {
  const int today = engine().app().DayOfYear();
  // A player upgraded from an older layout has played before: no tutorial, no first game.
  const FirstRunValues playedBefore = {{kTeach, PrefValue{std::string(kFalse)}},
                                       {kFirstGame, PrefValue{std::string(kFalse)}}};
  if (prefs.HasKey(kVersion)) {
    if (prefs.GetInt(kVersion) == 1) WriteFirstRun(prefs, FirstRun::Reset, today, playedBefore);
    return;
  }
  if (LostItsVersion(prefs)) {
    prefs.SetInt(kVersion, kCurrentVersion);
    return;
  }
  if (prefs.HasKey(kMaxScore)) {
    // The unversioned store kept these two enciphered; a value that cannot
    // be deciphered becomes -1 and is kept as such.
    Privacy* cipher = p.get();
    FirstRunValues legacy = playedBefore;
    legacy[kMaxScore] = PrefValue{cipher ? cipher->EnCrypt(prefs.GetString(kMaxScore)) : -1};
    legacy[kMoney] = PrefValue{cipher ? cipher->EnCrypt(prefs.GetString(kMoney)) : -1};
    prefs.DeleteKey(kMaxScore);
    prefs.DeleteKey(kMoney);
    if (cipher) cipher->DeletePassword();
    WriteFirstRun(prefs, FirstRun::Progress, today, legacy);
    WriteFirstRun(prefs, FirstRun::Reset, today, legacy);
    return;
  }
  WriteFirstRun(prefs, FirstRun::Progress, today, {});
  WriteFirstRun(prefs, FirstRun::Reset, today, {});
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
    for (size_t i = m->LocksStored(); i < m->locks.size(); ++i)
      prefs.SetString(Market::LockKey(static_cast<int>(i)), kLocked);
  });
}

}  // namespace snipnet
