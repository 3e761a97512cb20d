// Button dispatch of the main menu, pause panel and lose screen, market and
// settings, with the hand and reminder settings and the credits pages.
#include <cmath>

#include "cutting/cut.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "platform/engine.h"
#include "themes/market.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
constexpr double kCloseSeconds = 0.5;
}  // namespace

void Menu::MenuButtons(int id) {
  Cut* ct = cut.get();
  const bool gameRunning = ct && ct->isGame;
  switch (id) {
    case 0:  // the play area: start a game if none runs, else begin the swipe
      if (lockIsGame) return;
      if (!gameRunning && !forTeach) {
        LoadGameScene(game_starts::kPlay);
        return;
      }
      if (ct) ct->DownCut();
      return;
    case 1:  // market
      PlaySound(SoundId::Button);
      lockIsGame = true;
      SetFlag(menu, "isMarket", true);
      SetFlag(levelHunt, "isMarket", true);
      return;
    case 2:  // play
      if (lockIsGame || gameRunning || forTeach) return;
      LoadGameScene(game_starts::kPlay);
      return;
    case 3:  // settings
      PlaySound(SoundId::Button);
      UpdateBoardSettings();
      lockIsGame = true;
      SetFlag(menu, "isSettings", true);
      SetFlag(levelHunt, "isSettings", true);
      return;
    case 4:  // the day's network
      if (lockIsGame || gameRunning || forTeach) return;
      LoadGameScene(game_starts::kDaily);
      return;
    case 5:  // the scores board
      if (lockIsGame || gameRunning) return;
      OpenBoard();
      return;
    default:
      return;
  }
}

void Menu::WatchGame(int id) {
  PlaySound(SoundId::Button);
  engine().app().AskToWatch(id == 1 ? WatchedGame::Best : WatchedGame::Last);
}

void Menu::ShareGame(int id) {
  PlaySound(SoundId::Button);
  engine().app().AskToShare(id == 1 ? WatchedGame::Best : WatchedGame::Last);
}

void Menu::PauseButtons(int id) {
  PlaySound(SoundId::Button);
  switch (id) {
    case 1:  // pause
      engine().time().setTimeScale(0);
      Show(pause, true);
      Show(pauseBut, false);
      lockIsGame = true;
      return;
    case 2:  // resume, whatever lies beneath the pause screen
      engine().time().setTimeScale(1);
      lockIsGame = false;
      Show(pause, false);
      Show(pauseBut, true);
      EnableOffRenderGameUI();
      return;
    case 3:  // leave for the menu
      SetFlag(startGame, "isActive", true);
      StartTimer();
      return;
    case 4:  // new game
      SetFlag(startGame, "isActive", true);
      RestartTimer();
      return;
    case 5:  // refuse the continue offer
      actContiniePreLose = false;
      Show(prelose, false);
      SetFlag(preLose, "isActive", false);
      YouLose();
      return;
    case 6:
      actContiniePreLose = false;
      return;
    default:
      return;
  }
}

void Menu::MarketButtons(int id) {
  PlaySound(SoundId::Button);
  if (id != 1) return;
  lockIsGame = false;
  SetFlag(menu, "isMarket", false);
  SetFlag(levelHunt, "isMarket", false);
  SetCloseBuy();
}

void Menu::SetCloseBuy() {
  // Leaves the market's chosen lock as it is.
  StartRoutine(Clock::Game, kCloseSeconds, [this] {
    Market* m = market.get();
    if (!m) return;
    m->selectUnlock = engine().prefs().GetInt(kColorSelectTheme);
    m->selectLock = -1;
    m->UpdateColors();
    Show(m->buy, false);
  });
}

void Menu::SettingsButtons(int id) {
  PrefStore& prefs = engine().prefs();
  switch (id) {
    case 1:  // close
      PlaySound(SoundId::Button);
      lockIsGame = false;
      SetFlag(menu, "isSettings", false);
      SetFlag(levelHunt, "isSettings", false);
      SettingsClose();
      return;
    case 2:
      SoundToggle();
      return;
    case 3:
      MusicToggle();
      return;
    case 4:  // rate
      PlaySound(SoundId::Button);
      engine().app().OpenUrl(urlPM);
      return;
    case 5:
      PlaySound(SoundId::Button);
      NextCreditsPage();
      return;
    case 6:  // hand: a missing value is not "right"
      PlaySound(SoundId::Button);
      prefs.SetString(kHand, prefs.GetString(kHand) == kRight ? kLeft : kRight);
      UpdateHand();
      return;
    case 7:  // reminders: a missing value is not "on"
      prefs.SetString(kNotifications, prefs.GetString(kNotifications) == kOn ? kOff : kOn);
      PlaySound(SoundId::Button);
      UpdateNotifications();
      if (prefs.GetString(kNotifications) == kOn) engine().app().AskToNotify();
      return;
    case 8:  // the scores board's switch
      ToggleBoard();
      return;
    case 9:  // another name on the board
      NextBoardName();
      return;
    default:
      return;
  }
}

void Menu::NextCreditsPage() {
  if (Shown(author1)) {
    Show(author1, false);
    Show(author2, true);
    Show(author3, false);
  } else if (Shown(author2)) {
    Show(author1, false);
    Show(author2, false);
    Show(author3, true);
  } else {
    Show(author1, true);
    Show(author2, false);
    Show(author3, false);
  }
}

void Menu::SettingsClose() {
  StartRoutine(Clock::Game, kCloseSeconds, [this] {
    Show(author1, true);
    Show(author2, false);
    Show(author3, false);
  });
}

void Menu::UpdateHand() {
  const bool rightHand = engine().prefs().GetString(kHand) == kRight;
  Show(left, !rightHand);
  Show(right, rightHand);
  // Mirrors the pause button about the screen's vertical centre line (world x = 0).
  if (GameObject* button = pauseBut.get()) {
    const Vec3 at = button->position();
    const float x = std::fabs(at.x);
    button->setPosition({rightHand ? -x : x, at.y, 0});
  }
}

void Menu::UpdateNotifications() {
  if (Image* icon = notifications.get())
    icon->picture = engine().prefs().GetString(kNotifications) == kOn ? notificationsOn : notificationsOff;
}

}  // namespace snipnet
