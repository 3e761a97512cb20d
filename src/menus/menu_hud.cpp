// The in-game HUD (pause button, money and score displays, coins) fades out
// after 15 to 16 s of game time without a swipe and returns with the next.
// It belongs to a game in play: touches on the menus, the market or the
// settings neither show it nor start its count.
#include "cutting/cut.h"
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "platform/engine.h"
#include "themes/data.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

namespace {
constexpr double kTickSeconds = 1;

void SetCoinAlpha(const Ref<Data>& data, float alpha) {
  if (const Data* d = data.get())
    if (d->coin) d->coin->color.a = alpha;
}
}  // namespace

void Menu::ShowHud() {
  // The first game runs without the HUD, but its coins are seen.
  const bool shown = engine().prefs().GetString(kFirstGame) == kFalse;
  // The pause screen has its own way back into the game.
  Show(pauseBut, shown && !Shown(pause));
  Show(moneyGame, shown);
  Show(textScore, shown);
  SetCoinAlpha(data, 1);
}

void Menu::HideHud() {
  Show(pauseBut, false);
  Show(moneyGame, false);
  Show(textScore, false);
  SetCoinAlpha(data, 0);
}

bool Menu::GameInPlay() const {
  // `inGame` outlives a game left for the menu; the swipe is live only in one.
  const Cut* ct = cut.get();
  return inGame && ct && ct->isGame;
}

void Menu::EnableOffRenderGameUI() {
  if (!GameInPlay()) return;
  if (minOffRenderGameUI == 0) ShowHud();
  renderOffBool = true;
  minOffRenderGameUI = kIdleTicks;
}

void Menu::EnableRenderGameUI() {
  ShowHud();
  if (circleBackGroundAction)
    circleBackGroundAction->color = BackgroundShapeColor(c);
  renderOffBool = true;
  minOffRenderGameUI = kIdleTicks;
}

void Menu::OffRenderGameUI() {
  // Game time: the count stands still while the game is paused.
  StartRoutine(Clock::Game, kTickSeconds, [this] {
    if (renderOffBool) {
      if (minOffRenderGameUI >= 1) {
        --minOffRenderGameUI;
      } else {
        renderOffBool = false;
        HideHud();
      }
    }
    OffRenderGameUI();
  });
}

void Menu::OnFocus(bool focus) {
  if (forTeach || !GameInPlay()) return;
  if (focus) {
    EnableRenderGameUI();
    return;
  }
  minOffRenderGameUI = kIdleTicks;
  renderOffBool = false;
  // An app sent away (a hidden page, a minimised window, a phone's other app)
  // comes back to a paused game, as the back key leaves it.
  if (!Shown(pause)) PauseButtons(1);
}

}  // namespace snipnet
