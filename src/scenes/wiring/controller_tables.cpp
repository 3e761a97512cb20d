/*
 * Each Fill function stores lambdas in a table, so that a subsystem calls a plain std::function
 * instead of holding the menu or the swipe. A lambda keeps its Ref by value and asks it for the
 * target on each call, which lets a table be filled before the target's own fields are set.
 * Operations without arguments go through OnMenu; those that pass arguments or return a value have
 * lambdas of their own.
 */
#include "scenes/wiring/controller_tables.h"

#include <functional>

#include "audio/music_level.h"
#include "cutting/cut.h"
#include "game/menu.h"
#include "onboarding/teach_reports.h"
#include "services/advert_reports.h"
#include "themes/theme_repaint.h"
#include "themes/wallet.h"

namespace snipnet {
namespace {

// An entry that runs one of the menu's own operations while the menu lives.
std::function<void()> OnMenu(Ref<Menu> menu, void (Menu::*operation)()) {
  return [menu, operation] {
    if (Menu* m = menu.get()) (m->*operation)();
  };
}

}  // namespace

void FillMusicLevel(MusicLevel& table, Ref<Menu> menu) {
  // The menu and the slider it refers to are checked apart, and if either is absent the level is
  // 0.
  table.sliderMusic = [menu] {
    const Menu* m = menu.get();
    const Slider* slider = m ? m->sliderMusic.get() : nullptr;
    return slider ? slider->value() : 0.0f;
  };
}

void FillTeachReports(TeachReports& table, Ref<Menu> menu) {
  table.restart = OnMenu(menu, &Menu::Restart);
  table.startGameNext = [menu](float time, const GameObject& owner) {
    if (const Menu* m = menu.get()) m->StartGameNext(time, owner);
  };
}

void FillAdvertReports(AdvertReports& table, Ref<Menu> menu) {
  table.resultRewardFinished = OnMenu(menu, &Menu::ResultRewardFinished);
  table.resultRewardSkipped = OnMenu(menu, &Menu::ResultRewardSkipped);
  table.resultRestartFinished = OnMenu(menu, &Menu::ResultRestartFinished);
}

void FillWallet(Wallet& table, Ref<Menu> menu) {
  table.countMoney = [menu] {
    const Menu* m = menu.get();
    return m ? m->countMoney : 0;
  };
  table.minusBuying = [menu](int price) {
    if (Menu* m = menu.get()) m->MinusBuying(price);
  };
  table.reloadMoney = OnMenu(menu, &Menu::ReloadMoney);
  table.bought = [menu] {
    if (Menu* m = menu.get()) m->PlaySound(SoundId::Buy);
  };
  table.prefsStartGenerate2 = OnMenu(menu, &Menu::PrefsStartGenerate2);
}

void FillMenuRepaint(ThemeRepaint& table, Ref<Menu> menu) {
  table.colorUpdate = [menu](const ColorsGame& color) {
    if (Menu* m = menu.get()) m->ColorUpdate(color);
  };
}

// Sets the same entry as FillMenuRepaint, so the menu and the swipe need a ThemeRepaint each: with
// one table for both, the later assignment would replace the earlier.
void FillCutRepaint(ThemeRepaint& table, Ref<Cut> cut) {
  table.colorUpdate = [cut](const ColorsGame& color) {
    if (Cut* c = cut.get()) c->ColorUpdate(color);
  };
}

}  // namespace snipnet
