// Score, money, records and statistics, and the advert results.
#include "audio/music.h"
#include "cutting/cut.h"
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
constexpr double kBankingSeconds = 0.1;
constexpr double kMoneyLabelSeconds = 0.1;
constexpr double kGameMoneyResetSeconds = 0.2;
constexpr int kRewardFinished = 10;
constexpr int kRewardSkipped = 3;
constexpr float kScorePopSeconds = 0.2f;
}  // namespace

void Menu::ShowScore() {
  if (GameObject* display = textScore.get())
    if (Text* label = display->GetInChildren<Text>()) label->text = std::to_string(count);
}

void Menu::PopScore() const {
  if (const GameObject* display = textScore.get())
    if (const Text* label = display->GetInChildren<Text>())
      engine().effects().PopLabel(label->gameObject(), kScorePopSeconds);
}

void Menu::ShowMoney() {
  SetLabel(moneyScore, countMoney);
  SetLabel(moneyScore2, countMoney);
  SetLabel(moneyScore3, countMoney);
}

// Scores one cut. The first call of a game, even with a plus of 0, also counts the game in
// AllGames, while scoringCuts grows only on a positive plus.
void Menu::PlusCount(int plus) {
  PlaySound(SoundId::Cut);
  count = SaturatingAdd(count, plus);
  if (plus > 0) scoringCuts = SaturatingAdd(scoringCuts, 1);
  if (Cut* ct = cut.get()) ct->AddingActivity(count, plus);
  ShowScore();
  PopScore();
  if (Music* m = msc.get()) m->RaiseActivity();
  // The counted game and the experience it brings are kept together.
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([this, &prefs, plus] {
    if (oneTimeGame2) {
      // Cleared so that later cuts in this game leave AllGames alone; gameCounted records that the
      // game has been added.
      oneTimeGame2 = false;
      gameCounted = true;
      prefs.SetInt(kAllGames, SaturatingAdd(ReadReachable(prefs, kAllGames), 1));
    }
    // Runs on every cut, not just the first, and stays inside the same atomic write as the game
    // count.
    UpLevelHunting(plus);
  });
}

void Menu::NewCutRecord(int segments) {
  PrefStore& prefs = engine().prefs();
  // Strictly less, so equalling the record writes nothing.
  if (ReadReachable(prefs, kMaxCutSimpleScore) < segments) prefs.SetInt(kMaxCutSimpleScore, segments);
}

void Menu::PlusMoney() {
  // The first coin opens a batch; the whole batch is banked together.
  localMoney = SaturatingAdd(localMoney, 1);
  coinsCollected = SaturatingAdd(coinsCollected, 1);
  // A batch is already waiting, so this coin only raises localMoney and the pending routine banks
  // it too.
  if (!oneTimeMoney) return;
  oneTimeMoney = false;
  ActivePlusMoney();
}

void Menu::ActivePlusMoney() {
  // Three coins within the 0.1 seconds make one batch: localMoney is 3 when this runs, and a
  // balance of 10 becomes 13 with a single write.
  StartRoutine(Clock::Real, kBankingSeconds, [this] {
    PlaySound(SoundId::CoinCollect);
    PrefStore& prefs = engine().prefs();
    // The banked coins and the statistics that count them are kept together.
    prefs.Atomically([this, &prefs] {
      // Sums batches until LocalMaxCutGameMoneyLow zeroes it, while localMoney holds one batch.
      // Batches of 2 and then 3 offer 5 to MaxCutGameMoney but only 3 to MaxCutSimpleMoney.
      localMaxCutGameMoney = SaturatingAdd(localMaxCutGameMoney, localMoney);
      if (ReadReachable(prefs, kMaxCutGameMoney) < localMaxCutGameMoney)
        prefs.SetInt(kMaxCutGameMoney, localMaxCutGameMoney);
      if (ReadReachable(prefs, kMaxCutSimpleMoney) < localMoney) prefs.SetInt(kMaxCutSimpleMoney, localMoney);
      // Counts coins banked, so MinusBuying leaves it untouched.
      prefs.SetInt(kAllMoney, SaturatingAdd(ReadReachable(prefs, kAllMoney), localMoney));
      // Lets the next coin open a new batch; while this stays false, PlusMoney starts no routine.
      oneTimeMoney = true;
      countMoney = SaturatingAdd(countMoney, localMoney);
      // Must follow every use of localMoney above, and without it the next batch would bank these
      // coins again.
      localMoney = 0;
      prefs.SetInt(kMoney, countMoney);
    });
    MoneyGameIsActiveFalse();
  });
}

void Menu::MoneyGameIsActiveFalse() {
  StartRoutine(Clock::Real, kMoneyLabelSeconds, [this] { SetLabel(moneyScore3, countMoney); });
}

void Menu::LocalMaxCutGameMoneyLow() {
  StartRoutine(Clock::Real, kGameMoneyResetSeconds, [this] { localMaxCutGameMoney = 0; });
}

void Menu::NewRecord() {
  PrefStore& prefs = engine().prefs();
  // The read is clamped, so a stored -1 counts as 0 and a score of 0 does not replace it.
  if (ReadReachable(prefs, kMaxScore) >= count) return;
  prefs.SetInt(kMaxScore, count);
  SetLabel(maxTextScore, count);
}

void Menu::MinusBuying(int min) {
  // The market has checked the balance.
  countMoney -= min;
  engine().prefs().SetInt(kMoney, countMoney);
  ShowMoney();
}

void Menu::ReloadMoney() {
  // Replaces the balance in memory with the stored one, clamped to 0 or more, for when the store
  // was changed elsewhere.
  countMoney = ReadReachable(engine().prefs(), kMoney);
  ShowMoney();
}

// Shared by both advert results, which differ only in the amount: 10 when finished, 3 when
// skipped.
void Menu::CreditAdvertReward(int amount) {
  PlaySound(SoundId::CoinCollect);
  PrefStore& prefs = engine().prefs();
  // The reward and the spent quota are kept together.
  prefs.Atomically([this, &prefs, amount] {
    countMoney = SaturatingAdd(countMoney, amount);
    prefs.SetInt(kMoney, countMoney);
    ShowMoney();
    // The quota is spent without a check: a real advert service would check it first.
    --addReward;
    prefs.SetInt(kAdsReward, addReward);
  });
  Show(adsReward, false);
}

void Menu::ResultRewardFinished() { CreditAdvertReward(kRewardFinished); }

void Menu::ResultRewardSkipped() { CreditAdvertReward(kRewardSkipped); }

// Resumes the same game: count is left as it was, and one restart is taken from the daily quota.
void Menu::ResultRestartFinished() {
  PlaySound(SoundId::Continue);
  Show(prelose, false);
  SetFlag(preLose, "isActive", false);
  --addRestart;
  engine().prefs().SetInt(kAdsRestart, addRestart);
  engine().time().setTimeScale(1);
}

}  // namespace snipnet
