// The start-up sequence, run at scene start: every game is played in a scene
// load of its own, so it is also the reset of every per-game value.
#include <algorithm>
#include <optional>

#include "cutting/cut.h"
#include "game/daily_record.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "onboarding/teach.h"
#include "platform/engine.h"
#include "replay/replay_recorder.h"
#include "playfield/lines.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
constexpr float kNormalStartSeconds = 0.5f;
constexpr float kTutorialStartSeconds = 0.3f;
// A day played shows at least this share of a full bar, so that a day of no
// score still reads as played beside a missed one.
constexpr float kPlayedDayShare = 0.12f;

// The bar rises from the bottom of its track; a missed day shows the empty track.
void ShowDayBar(const Ref<Image>& bar, std::optional<float> share) {
  Image* image = bar.get();
  if (!image) return;
  GameObject& object = image->gameObject();
  object.SetActive(share.has_value());
  const GameObject* track = object.parent();
  const UiRect* trackRect = track ? track->Get<UiRect>() : nullptr;
  UiRect* rect = object.Get<UiRect>();
  if (!share || !trackRect || !rect) return;
  const float full = trackRect->size.y;
  rect->size.y = full * std::max(*share, kPlayedDayShare);
  object.setLocalPosition({0, (rect->size.y - full) / 2, 0});
}
}  // namespace

void Menu::Start() {
  // A back key held through the scene load (held to pause, leave, then quit)
  // keeps its one action per half second across it.
  if (engine().input().backHeld()) {
    isBack = false;
    IsBackRetarted();
  }
  StartUp();
}

void Menu::StartUp() {
  Engine& e = engine();
  PrefStore& prefs = e.prefs();
  e.time().setTimeScale(1);
  UpgradeStore();

  forTeach = prefs.GetString(kTeach) == kTrue;
  prefs.SetString(kFirstGame, forTeach ? kTrue : kFalse);
  Show(teach, forTeach);
  if (forTeach)
    if (Teach* t = tch.get()) t->StartTeach();

  UpdateLevelHunting();
  Cut* ct = cut.get();
  if (ct) ct->isActiveActivity = false;
  count = 0;
  coinsCollected = 0;
  scoringCuts = 0;
  countMoney = ReadReachable(prefs, kMoney);
  ShowScore();

  ResetDailyQuotas();
  addReward = prefs.GetInt(kAdsReward);
  addRestart = prefs.GetInt(kAdsRestart);
  SetLabel(maxTextScore, ReadReachable(prefs, kMaxScore));
  ShowMoney();
  ShowDailyRecord();
  SetLabel(version, "v: " + e.app().VersionText());
  WriteMiddleScore();

  lockIsGame = false;
  if (ct) {
    // In the tutorial the swipe is live at once; otherwise only once a game starts.
    ct->isTeaching = forTeach;
    ct->isGame = forTeach;
  }
  if (!forTeach) Show(menuUI, true);
  Show(lastGame, prefs.HasKey(kReplayLastKey));
  Show(bestGame, prefs.HasKey(kReplayBestKey));
  if (Lines* l = lines.get()) l->speedGraph = kStartSpeedGraph;
  const bool normalStart = prefs.GetString(kFirstGame) == kFalse;
  Show(levelHunting, !forTeach && normalStart);

  Show(youlose, false);
  Show(prelose, false);
  Show(pauseBut, false);
  Show(moneyGame, false);
  Show(textScore, false);
  Show(pause, false);
  Show(author1, true);
  Show(author2, false);
  Show(author3, false);
  Show(adsReward, false);

  UpdateNotifications();
  UpdateHand();
  UpdateBoardSettings();
  // One tick routine per scene load, not one per rebuild.
  if (isStartOffRenderGameUI) {
    isStartOffRenderGameUI = false;
    OffRenderGameUI();
  }
  ApplyStoredVolumes();

  const int mode = e.sceneStart().mode;
  if (mode == game_starts::kDaily) dailyDay = e.app().Today();
  const bool loadedForAGame = normalStart && (mode == game_starts::kPlay || mode == game_starts::kDaily);
  if (loadedForAGame) {
    SetFlag(startGame, "isActive", false);
  } else if (normalStart) {
    StartGameNext(kNormalStartSeconds);
  } else {
    SetFlag(startGame, "isActive", true);
    StartGameNext(kTutorialStartSeconds);
    Restart();
  }
  SetFlag(levelHunt, "isActive", true);
  // Loaded for a game: it starts at once, as the transition opens.
  if (loadedForAGame) Restart();
}

void Menu::ShowDailyRecord() {
  const long today = engine().app().Today();
  const daily::DailyRecord record = daily::ReadDailyRecord(engine().prefs());
  SetLabel(dailyStreak, record.StreakOn(today));
  const std::optional<int> best = record.BestOn(today);
  SetLabel(dailyBest, best ? std::to_string(*best) : "-");
  const auto shares = daily::Shares(record.BestsEndingOn(today));
  for (size_t i = 0; i < dailyDays.size() && i < shares.size(); ++i) ShowDayBar(dailyDays[i], shares[i]);
}

void Menu::ApplyStoredVolumes() {
  const PrefStore& prefs = engine().prefs();
  const float soundLevel = prefs.GetFloat(kSound);
  if (Image* i = sound.get()) i->picture = soundLevel == 0.0f ? audioOff : audioOn;
  // A slider that moves here passes through SoundSlider / MusicSlider, which
  // remember the level as the player's last one.
  if (Slider* s = sliderSound.get()) s->SetValue(soundLevel);
  SoundActive(soundLevel);

  const float musicLevel = prefs.GetFloat(kMusic);
  if (Image* i = music.get()) i->picture = musicLevel == 0.0f ? musicOff : musicOn;
  if (Slider* s = sliderMusic.get()) s->SetValue(musicLevel);
  MusicActive(musicLevel);
}

}  // namespace snipnet
