#pragma once
// The game controller. It owns the game state (score, money mirror, daily
// advert quotas, flags), runs the start-up sequence that creates or upgrades
// the preference store and resets every per-game value, starts, pauses,
// ends and rebuilds games, scores cuts and banks coins, raises the player
// level, answers every menu button, plays the sound effects, applies the
// volumes, fades the HUD out when the player is idle and paints the menus
// from the active colour theme.
//
// Its operations are split by concern over game/menu_*.cpp and menus/menu_*.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/effect_player.h"
#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/render.h"
#include "platform/scene_start.h"
#include "platform/ui.h"
#include "scoreboard/board_names.h"

namespace snipnet {

class Add;
class BoardScreen;
class Cut;
class Data;
class Lines;
class Market;
class Music;
class Privacy;
class PrefStore;
class Teach;
struct ColorsGame;

class Menu : public Behaviour {
 public:
  // Behaviours it works with, wired in the scene. `lines` names the network
  // present when the scene loaded and is not re-pointed after a rebuild.
  Ref<Cut> cut;
  Ref<Data> data;
  Ref<Privacy> p;
  Ref<Lines> lines;
  Ref<Market> market;
  Ref<Music> msc;
  Ref<Teach> tch;
  Ref<Add> add;

  // The content's fingerprint: the day's network is drawn from it and the date.
  uint64_t contentFingerprint = 0;

  // Screens, panels and HUD objects.
  Ref<GameObject> menuUI;        // main menu screen
  Ref<GameObject> lastGame, bestGame;  // watch the kept games again, shown once there is one
  Ref<Text> versus;  // the lose screen's score beside a shared game's, in a game from its start
  Ref<GameObject> youlose;       // lose screen
  Ref<GameObject> prelose;       // continue offer
  Ref<GameObject> pause;         // pause screen
  Ref<GameObject> pauseBut;      // in-game pause button (image, child 0 plate, its child 0 icon)
  Ref<GameObject> moneyGame;     // in-game money display
  Ref<GameObject> textScore;     // in-game score display; its own or first child Text shows the score
  Ref<GameObject> teach;         // tutorial overlay
  Ref<GameObject> levelHunting;  // level panel of the menu
  Ref<GameObject> author1, author2, author3;  // credits pages of the settings
  Ref<GameObject> adsReward;     // advert reward offer
  Ref<GameObject> hand;          // hand switch (image, child 0 inner plate)
  Ref<GameObject> left, right;   // its two states (child 0 and child 1 images)
  // The scores board: the menu's button to its screen (shown where there is
  // a board), the screen, and the settings' switch (its mark shown while on)
  // and name row (shown while on).
  Ref<GameObject> boardButton;
  Ref<BoardScreen> boardScreen;
  Ref<GameObject> boardSwitchMark, boardNameRow;
  Ref<Text> boardSwitchCaption, boardNameCaption;
  NameWords boardNames;  // the words of the names a player may take

  // Labels and images.
  Ref<Text> maxTextScore;
  Ref<Text> moneyScore, moneyScore2, moneyScore3;
  Ref<Text> levelNow, levelFuture;
  Ref<Image> progressBar;  // fill amount = progress within the level
  Ref<Text> version;
  Ref<Image> notifications;
  PicturePtr notificationsOn, notificationsOff;
  Ref<Image> sound, music;  // the effects and music on/off buttons
  PicturePtr audioOn, audioOff, musicOn, musicOff;
  Ref<Slider> sliderSound, sliderMusic;
  Ref<Image> sliderSoundBackGround, sliderMusicBackGround;
  // The daily panel: the streak, today's best and a bar for each of the last
  // days' bests, the oldest first, each bar inside a track as tall as a full one.
  Ref<Text> dailyStreak, dailyBest;
  std::vector<Ref<Image>> dailyDays;

  // Painted by the theme: buttons (image, child 0 inner plate, its child 0
  // icon), plain images, back plates and text labels.
  std::vector<Ref<GameObject>> buts;
  std::vector<Ref<Image>> images;
  std::vector<Ref<Image>> imagesUni;
  std::vector<Ref<Text>> texts;

  // Animation controllers: menu screens ("isMarket", "isSettings"), level
  // panel ("isActive", "isMarket", "isSettings"), rebuild transition and
  // continue offer ("isActive").
  Ref<Animator> menu, levelHunt, startGame, preLose;

  MaterialPtr graph;                   // normal node material
  MaterialPtr error;                   // touched node material
  MaterialPtr circleBackGroundAction;  // background shapes

  EffectPlayer effects;  // the effect channels and clips (audio/sound_effects.h)

  std::string urlPM;  // the app's store page, opened by the rate button

  // Read by other behaviours; written only by Menu's own operations.
  bool forTeach = false;  // this scene load started with the tutorial
  int count = 0;          // score of the current game
  int countMoney = 0;     // money owned, mirror of "Money"
  int addReward = 0;      // rewarded adverts left today
  int addRestart = 0;     // continue adverts left today
  int coinsCollected = 0;  // coins this game has collected
  int scoringCuts = 0;     // swipes of this game that cut a segment
  GameLoss loss;           // where this game was lost

  // Scene start: the start-up sequence.
  void Start() override;
  // The back-key poll.
  void Update() override;
  void OnFocus(bool focus) override;

  // Start-up and store (game/menu_startup.cpp, game/menu_store.cpp).
  // Also run by StartTimer and RestartTimer: it resets every per-game value.
  void StartUp();
  // Creates the market's lock keys past the stored ones as "locked".
  void PrefsStartGenerate2();
  // Shows the daily record as it stands today on the daily panel.
  void ShowDailyRecord();

  // Game lifecycle (game/menu_lifecycle.cpp). The timed routines start
  // their wait when called and act after it.
  void Restart();
  void StartGameNext(float time) const;
  // The same wait run as a routine of `owner` (the tutorial hands over its own object).
  void StartGameNext(float time, const GameObject& owner) const;
  void StartTimer();
  void RestartTimer();
  void PreLose(Ref<MeshRenderer> mr, Ref<GameObject> tr);
  void YouLose();

  // Score, money and records (game/menu_score.cpp).
  void PlusCount(int plus);
  // Keeps the most segments one swipe has split; run after the swipe is scored.
  void NewCutRecord(int segments);
  void PlusMoney();
  void NewRecord();
  void MinusBuying(int min);
  // Reloads the money from the store and shows it: after a purchase the store
  // could not keep, memory and labels follow what was kept.
  void ReloadMoney();
  void ResultRewardFinished();
  void ResultRewardSkipped();
  void ResultRestartFinished();
  void AdvertisementAdd() {}  // the advert button: there is no advert service

  // Level progression (game/menu_level.cpp).
  void UpLevelHunting(int addExp);
  // Its writes: the level and the experience, kept together.
  void RaiseLevel(PrefStore& prefs, int addExp);
  void UpdateLevelHunting();
  // Experience needed to reach level n, in single precision: (2.5 n + 7.5) n.
  static float LevelThreshold(float n);

  // Buttons (menus/menu_buttons.cpp).
  void MenuButtons(int id);
  // Watches a kept game again: 0 the last one, 1 the best one.
  void WatchGame(int id);
  // Shares a kept game (its score card and replay): 0 the last one, 1 the best one.
  void ShareGame(int id);
  void PauseButtons(int id);
  void MarketButtons(int id);
  void SettingsButtons(int id);
  void UpdateHand();
  void UpdateNotifications();

  // The scores board (menus/menu_board.cpp). The board screen's buttons: 1
  // close, 2 read the boards again, 3 watch yesterday's best game.
  void BoardButtons(int id);
  // Watches the game of the board screen's row `row`.
  void WatchBoardLine(int row);
  // The settings' switch and name as the store and the board stand.
  void UpdateBoardSettings();

  // Sound (menus/menu_sound.cpp).
  void PlaySound(SoundId id);
  void SoundActive(float sen);
  void MusicActive(float sen);
  void SoundSlider();
  void MusicSlider();

  // HUD idle fade (menus/menu_hud.cpp).
  void EnableOffRenderGameUI();
  void EnableRenderGameUI();
  // A game started and neither lost nor left: the HUD's and the focus rules' game.
  bool GameInPlay() const;

  // Theme (menus/menu_colors.cpp).
  void ColorUpdate(const ColorsGame& color);

  // Read-only views of the private game state, for the automation interface.
  bool InGame() const { return inGame; }
  bool OneTimeGame() const { return oneTimeGame; }
  bool OneTimeGame2() const { return oneTimeGame2; }
  bool LockIsGame() const { return lockIsGame; }
  int MinOffRenderGameUI() const { return minOffRenderGameUI; }
  bool RenderOffBool() const { return renderOffBool; }

 private:
  // Store creation or upgrade, done before anything reads the store.
  void UpgradeStore();
  void UpgradeStoreKeys(PrefStore& prefs);
  void ResetDailyQuotas();
  void WriteMiddleScore();
  void ApplyStoredVolumes();

  // Loads the game scene for `mode` (game/game_starts.h).
  void LoadGameScene(int mode);
  void ReportGameEnd();
  void LeaveGame();
  void ShowVersus();
  void AbandonedGameCorrection();
  void GraphMaterialStandard(Ref<MeshRenderer> mr, Ref<GameObject> tr);
  void Falser();
  void IsBackRetarted();

  void ActivePlusMoney();
  void MoneyGameIsActiveFalse();
  void LocalMaxCutGameMoneyLow();
  void ShowMoney();
  void ShowScore();
  // The score label swells for a moment as a cut scores; drawn only.
  void PopScore() const;
  void CreditAdvertReward(int amount);

  void SetCloseBuy();
  void SettingsClose();
  void NextCreditsPage();

  void SoundToggle();
  void MusicToggle();

  void OpenBoard();
  void ToggleBoard();
  void NextBoardName();
  // A game ended: it goes to the board while the player takes part.
  void AskBoardToSend();

  void ShowHud();
  void HideHud();
  void OffRenderGameUI();

  static constexpr float kStartSpeedGraph = 75;  // node speed of a fresh game
  static constexpr int kIdleTicks = 15;          // HUD idle countdown, in 1 s ticks

  Color c{1, 1, 1, 1};  // background colour of the active theme

  bool lockIsGame = false;  // a screen is open over the menu or the game
  bool isStartOffRenderGameUI = true;
  bool inGame = false;
  bool oneTimeGame = true;
  bool oneTimeGame2 = true;
  bool gameCounted = false;  // this game has added itself to "AllGames" and may be taken back once
  long dailyDay = 0;         // the day whose network a daily game plays, taken as it starts
  bool actContiniePreLose = false;
  bool isBack = true;
  int localMoney = 0;
  bool oneTimeMoney = true;
  int localMaxCutGameMoney = 0;
  int minOffRenderGameUI = kIdleTicks;
  bool renderOffBool = false;

  float lastSound = 0;
  float lastMusic = 0;
  bool actSliderSound = true;
  bool actSliderMusic = true;
};

}  // namespace snipnet
