#include "scenes/wiring/game_actions.h"

#include "game/elsewhere_notice.h"
#include "game/menu.h"
#include "themes/data.h"
#include "themes/market.h"

namespace snipnet {

UiActions GameActions(const SceneParts& parts, int themes, int boardRows) {
  const Ref<Menu> menu = parts.menu;
  const Ref<Market> market = parts.market;
  const Ref<Data> data = parts.data;
  UiActions a;
  a["MenuButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->MenuButtons(id); }, 0, 5};
  a["WatchGame"] = {[menu](int id) { if (auto* m = menu.get()) m->WatchGame(id); }, 0, 1};
  a["ShareGame"] = {[menu](int id) { if (auto* m = menu.get()) m->ShareGame(id); }, 0, 1};
  a["PauseButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->PauseButtons(id); }, 1, 6};
  a["MarketButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->MarketButtons(id); }, 0, 1};
  a["SettingsButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->SettingsButtons(id); }, 1, 9};
  a["BoardButtons"] = {[menu](int id) { if (auto* m = menu.get()) m->BoardButtons(id); }, 1, 3};
  a["WatchBoardLine"] = {[menu](int row) { if (auto* m = menu.get()) m->WatchBoardLine(row); }, 0, boardRows - 1};
  const Ref<ElsewhereNotice> elsewhere = parts.elsewhereNotice;
  a["PlayHere"] = {[elsewhere](int) { if (auto* n = elsewhere.get()) n->PlayHere(); }, 0, 0};
  a["AdvertisementAdd"] = {[menu](int) { if (auto* m = menu.get()) m->AdvertisementAdd(); }, 0, 0};
  // A market control clicks like every market button (MarketButtons with an id that only clicks).
  a["Buy"] = {[menu, market](int) {
                if (auto* m = menu.get()) m->MarketButtons(0);
                if (auto* k = market.get()) k->Buy();
              },
              0, 0};
  // A theme button marks its theme and, once the player owns it, applies it.
  a["SelectTheme"] = {[menu, market, data](int k) {
                        if (auto* m = menu.get()) m->MarketButtons(0);
                        Market* mk = market.get();
                        if (!mk) return;
                        mk->Select(k);
                        if (auto* d = data.get(); d && mk->Owns(k)) d->SetColors(k);
                      },
                      0, themes - 1};
  // A lock shows or hides the buy panel for its theme and marks the theme looked at.
  a["ButLock"] = {[menu, market](int i) {
                    if (auto* m = menu.get()) m->MarketButtons(0);
                    if (auto* mk = market.get()) {
                      mk->ButLock(i);
                      mk->SelectLock(i + 1);
                    }
                  },
                  0, themes - 2};
  return a;
}

}  // namespace snipnet
