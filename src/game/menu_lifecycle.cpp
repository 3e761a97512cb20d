// The lifecycle of a game: start, node touch, lose screen, leaving for the
// menu or a new game (both rebuild the network), the graduation from the
// first game, the continue-offer timeout and the back key.
#include "cutting/cut.h"
#include "game/daily_record.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/tags.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
constexpr double kRebuildSeconds = 0.2;
constexpr double kFalserSeconds = 0.2;
constexpr double kNodeRestoreSeconds = 0.05;
constexpr double kBackRearmSeconds = 0.5;
// Experience from which a touch in the first game ends it.
constexpr int kGraduationExperience = 8;
constexpr int kSplashScene = 0;
}  // namespace

void Menu::Restart() {
  const bool normalGame = engine().prefs().GetString(kFirstGame) == kFalse;
  SetFlag(levelHunt, "isActive", false);
  // The tutorial and the first game run without pause button, money and score.
  Show(pauseBut, normalGame);
  Show(moneyGame, normalGame);
  Show(textScore, normalGame);
  if (Lines* l = lines.get()) l->speedGraph = kStartSpeedGraph;
  Cut* ct = cut.get();
  if (ct) ct->isGame = true;
  inGame = true;
  Show(menuUI, false);
  if (ct) ct->isActiveActivity = true;
  EnableOffRenderGameUI();
  if (GameObject* root = engine().FindWithTag(kNetworkTag))
    if (Lines* network = root->Get<Lines>()) network->StartCoin();
}

void Menu::StartGameNext(float time) const { StartGameNext(time, gameObject()); }

void Menu::StartGameNext(float time, const GameObject& owner) const {
  StartRoutineOn(owner, Clock::Real, time, [animator = startGame] {
    SetFlag(animator, "isActive", false);
  });
}

void Menu::LoadGameScene(int mode) {
  const bool daily = mode == game_starts::kDaily;
  const uint32_t seed = daily ? game_starts::DailySeed(engine().app().Today(), contentFingerprint) : 0;
  engine().LoadScene(game_starts::kGameScene, {seed, mode});
}

void Menu::ReportGameEnd() {
  engine().ReportGameEnd({count, coinsCollected, scoringCuts}, loss);
  AskBoardToSend();
}

void Menu::AbandonedGameCorrection() {
  // A game whose touch has not been restored yet is taken back from the count;
  // only a game that counted itself can be taken back.
  const bool counted = gameCounted;
  gameCounted = false;  // every rebuild ends the game it belonged to
  if (!inGame || oneTimeGame) return;
  oneTimeGame = true;
  inGame = false;
  PrefStore& prefs = engine().prefs();
  const int games = ReadReachable(prefs, kAllGames);
  if (counted && games > 0) prefs.SetInt(kAllGames, games - 1);
}

// Leaving a game and starting a new one both load the game scene afresh,
// behind the transition: every game begins from a scene load of its own.
void Menu::StartTimer() {
  StartRoutine(Clock::Real, kRebuildSeconds, [this] {
    LeaveGame();
    LoadGameScene(game_starts::kMenu);
  });
}

void Menu::RestartTimer() {
  StartRoutine(Clock::Real, kRebuildSeconds, [this] {
    // A new game is in play from here, as far as the game it replaces is
    // concerned: one lost and not yet restored is taken back from the count.
    inGame = true;
    LeaveGame();
    // Another try at the day's network is the day's network again.
    const bool daily = engine().sceneStart().mode == game_starts::kDaily;
    LoadGameScene(daily ? game_starts::kDaily : game_starts::kPlay);
  });
}

void Menu::ShowVersus() {
  Text* label = versus.get();
  if (!label) return;
  const std::optional<int> theirs = engine().app().challenge();
  label->gameObject().SetActive(theirs.has_value());
  if (theirs) label->text = "You " + std::to_string(count) + "   Them " + std::to_string(*theirs);
}

void Menu::LeaveGame() {
  // The challenge was this game's; the next is the player's own.
  engine().app().SetChallenge(std::nullopt);
  // A game left before it was lost ends here, if it scored.
  if (inGame && gameCounted && oneTimeGame) ReportGameEnd();
  AbandonedGameCorrection();
}

void Menu::PreLose(Ref<MeshRenderer> mr, Ref<GameObject> tr) {
  if (const GameObject* node = tr.get()) loss = {true, node->position()};
  GraphMaterialStandard(std::move(mr), std::move(tr));
  if (!oneTimeGame) return;
  oneTimeGame = false;
  const PrefStore& prefs = engine().prefs();
  if (prefs.GetString(kFirstGame) == kFalse && prefs.GetString(kTeach) == kFalse) {
    YouLose();
    return;
  }
  // Tutorial or first game: enough experience ends it through a reload; below
  // that the game stays frozen on the touched node until time runs again.
  if (ReadReachable(prefs, kExperience) >= kGraduationExperience) {
    SetFlag(startGame, "isActive", true);
    engine().prefs().SetString(kFirstGame, kFalse);
    Falser();
    return;
  }
  // The first game has no pause button, so a frozen game would leave a player
  // without a back key no way on: open the pause screen the back key opens.
  // The tutorial needs none, as it runs time again itself.
  if (prefs.GetString(kTeach) == kFalse) PauseButtons(1);
}

void Menu::GraphMaterialStandard(Ref<MeshRenderer> mr, Ref<GameObject> tr) {
  // Game time: the restore lands only once play resumes.
  StartRoutine(Clock::Game, kNodeRestoreSeconds, [this, mr, tr] {
    oneTimeGame = true;
    if (GameObject* node = tr.get()) node->setLocalScale({1, 1, 1});
    if (MeshRenderer* renderer = mr.get()) renderer->material = graph;
  });
}

void Menu::Falser() {
  StartRoutine(Clock::Real, kFalserSeconds, [this] { engine().LoadScene(kSplashScene); });
}

void Menu::YouLose() {
  Engine& e = engine();
  PlaySound(SoundId::ErrorEndGame);
  oneTimeGame2 = true;
  inGame = false;
  Show(youlose, true);
  Show(pauseBut, false);
  Show(pause, false);
  NewRecord();
  // The day's network also keeps a record of its own, under the day it
  // started on: the day's best and the streak.
  if (e.sceneStart().mode == game_starts::kDaily) {
    PrefStore& prefs = e.prefs();
    daily::WriteDailyRecord(prefs, daily::ReadDailyRecord(prefs).AfterGame(dailyDay, count));
    ShowDailyRecord();
  }
  LocalMaxCutGameMoneyLow();
  ReportGameEnd();
  ShowVersus();
  // The game is over and the player's hands are free: a calm moment to ask
  // for the reminders' notifications, never in the middle of a swipe.
  if (gameCounted && e.prefs().GetString(kNotifications) == kOn) e.app().AskToNotify();
}

void Menu::IsBackRetarted() {
  StartRoutine(Clock::Real, kBackRearmSeconds, [this] { isBack = true; });
}

void Menu::Update() {
  // Polled as held: the re-arm limits a held key to one action per half second.
  if (!engine().input().backHeld() || !isBack) return;
  isBack = false;
  IsBackRetarted();
  const Cut* ct = cut.get();
  if (ct && ct->isGame)
    PauseButtons(lockIsGame ? 3 : 1);
  else
    engine().Quit();
}

}  // namespace snipnet
