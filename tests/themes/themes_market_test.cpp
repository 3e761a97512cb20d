// The theme applier and the market on a small hand-built scene: first launch,
// repainting, the buy panel, purchases at and below the price, lock overlays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "game/menu.h"
#include "platform/engine_host.h"
#include "scenes/wiring/controller_tables.h"
#include "themes/data.h"
#include "themes/market.h"

namespace snipnet {
namespace {

// Four themes but three locks: theme 0 has none, and lock i guards theme i + 1.
constexpr int kThemes = 4;

// Theme k has colours that name it: channel r = k / 10, g = the colour's slot / 10.
ColorsGame Theme(int k) {
  const float r = float(k) / 10;
  ColorsGame t;
  Color ColorsGame::*fields[] = {
      &ColorsGame::colorBackGroundBackGround, &ColorsGame::colorBackGround, &ColorsGame::colorGraphs,
      &ColorsGame::colorLines, &ColorsGame::colorTouches, &ColorsGame::colorCutLine,
      &ColorsGame::colorError, &ColorsGame::colorLinesBackground, &ColorsGame::colorInfoIcons};
  // Theme 2's colorLines sits in slot 3, so it is {0.2, 0.3, 0.5, 1}. Only theme 3's
  // colorLinesBackground has another alpha, 0.6, which shows whether alpha is carried over.
  for (int i = 0; i < 9; ++i) t.*fields[i] = {r, float(i) / 10, 0.5f, k == 3 && i == 7 ? 0.6f : 1};
  return t;
}

Image& ImageObject(Engine& engine, GameObject& parent, const std::string& name) {
  return parent.AddChild(engine.NewObject(name)).Add<Image>();
}

// A preview: plate image, child 0 back plate, its child 0 a panel of eight swatches.
GameObject& Preview(Engine& engine, GameObject& parent, const std::string& name) {
  GameObject& plate = parent.AddChild(engine.NewObject(name));
  plate.Add<Image>();
  GameObject& back = plate.AddChild(engine.NewObject("back"));
  back.Add<Image>();
  GameObject& panel = back.AddChild(engine.NewObject("panel"));
  // Eight swatches for nine colours: colorBackGroundBackGround is shown by the back plate instead.
  for (int i = 0; i < 8; ++i) ImageObject(engine, panel, "swatch" + std::to_string(i));
  return plate;
}

// Walks plate, back, panel, swatch, so it relies on the nesting that Preview builds.
Color Swatch(const GameObject& preview, size_t i) {
  return preview.child(0)->child(0)->child(i)->Get<Image>()->color;
}
Color Plate(const GameObject& o) { return o.Get<Image>()->color; }
Color BackPlate(const GameObject& preview) { return preview.child(0)->Get<Image>()->color; }

// A menu, a theme applier and a market wired to each other by hand. The engine is owned here and
// the raw pointers lead to objects living in it, so they are valid only as long as it is. The
// constructor runs no frame: tests write stored keys after it and before the first Frame, which is
// when the stored theme and locks are applied.
struct ThemeScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices());
  Menu* menu = nullptr;
  Data* data = nullptr;
  Market* market = nullptr;
  std::vector<GameObject*> buttons;
  GameObject* active = nullptr;

  explicit ThemeScene(int money = 0) {
    GameObject& ui = engine->AddRoot(engine->NewObject("ui"));
    GameObject& menuObject = engine->AddRoot(engine->NewObject("menu"));
    menuObject.SetActive(false);  // only its operations are used here
    menu = &menuObject.Add<Menu>();
    // Sets only the menu's own count. The stored "Money" is separate, and a test that needs it
    // writes it too.
    menu->countMoney = money;
    menu->effects.SetChannel(2, &menuObject.Add<AudioSource>("audioSource3"));
    auto buySound = std::make_shared<AudioClip>();
    buySound->name = "buy";
    menu->effects.SetClip("buy", buySound);

    data = &engine->AddRoot(engine->NewObject("canvas")).Add<Data>();
    market = &engine->AddRoot(engine->NewObject("market")).Add<Market>();
    for (int k = 0; k < kThemes; ++k) {
      data->colors.push_back(Theme(k));
      // The same preview goes into `buttons` and `colorButs`. Every list in this loop grows once
      // per theme, so index k means theme k in each of them.
      buttons.push_back(&Preview(*engine, ui, "theme" + std::to_string(k)));
      data->colorButs.push_back(buttons.back());
      market->selects.push_back(&ImageObject(*engine, ui, "select" + std::to_string(k)));
    }
    active = &Preview(*engine, ui, "activeRender");
    data->activeRender = active;
    data->graph = std::make_shared<Material>("graph");
    data->line = std::make_shared<Material>("line");
    data->coin = std::make_shared<Material>("coin");
    data->market = market;
    data->menu = &menuObject.Add<ThemeRepaint>();
    FillMenuRepaint(*data->menu, menu);
    menu->market = market;
    menu->data = data;

    for (int i = 0; i < kThemes - 1; ++i)
      market->locks.push_back(&ui.AddChild(engine->NewObject("lock" + std::to_string(i))));
    // Prices go by lock, not by theme: lock 1, which opens theme 2, costs 100.
    market->sales = {50, 100, 200};
    GameObject& panel = ui.AddChild(engine->NewObject("buy"));
    // Starts hidden, since panelShown reads exactly this flag.
    panel.SetActive(false);
    market->buy = &panel;
    market->sale = &panel.AddChild(engine->NewObject("sale")).Add<Text>();
    market->menu = &menuObject.Add<Wallet>();
    FillWallet(*market->menu, menu);
    market->data = data;
    engine->RecordSounds(true);
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count: one second gives 50 frames even if the
    // quotient falls just short of 50.
    for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) engine->Frame(0.02);
  }
  PrefStore& prefs() { return engine->prefs(); }
  bool panelShown() const { return market->buy->activeSelf(); }
  Color marker(int k) const { return market->selects[size_t(k)]->color; }
};

// Compares everything the theme paints with a freshly built Theme(k). As red differs from theme to
// theme, a part left over from another theme fails the check.
void ExpectPaintedWith(const ThemeScene& s, int k) {
  const ColorsGame t = Theme(k);
  EXPECT_EQ(s.data->GetActiveID(), k);
  EXPECT_EQ(s.engine->camera().backgroundColor, t.colorBackGround);
  EXPECT_EQ(s.data->graph->color, t.colorGraphs);
  EXPECT_EQ(s.data->line->color, t.colorLines);
  EXPECT_EQ(s.data->coin->color, t.colorLinesBackground);
  EXPECT_EQ(Plate(*s.active), t.colorLinesBackground);
  EXPECT_EQ(BackPlate(*s.active), t.colorBackGroundBackGround);
  // In the order of the panel's children; swatch 1 is therefore colorGraphs, which the button
  // check below relies on.
  const Color swatches[] = {t.colorBackGround, t.colorGraphs, t.colorLines, t.colorTouches,
                            t.colorCutLine, t.colorError, t.colorLinesBackground, t.colorInfoIcons};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Swatch(*s.active, i), swatches[i]) << "swatch " << i;
  for (int b = 0; b < kThemes; ++b) {
    // Each button previews its own theme on a plate of the active theme.
    EXPECT_EQ(Plate(*s.buttons[size_t(b)]), t.colorLinesBackground) << "button " << b;
    EXPECT_EQ(BackPlate(*s.buttons[size_t(b)]), Theme(b).colorBackGroundBackGround) << "button " << b;
    EXPECT_EQ(Swatch(*s.buttons[size_t(b)], 1), Theme(b).colorGraphs) << "button " << b;
  }
}

TEST(ThemesTest, FirstLaunchStoresAndShowsThemeZeroAndLocksEverything) {
  ThemeScene s;
  // The store is empty here, so this frame has to write the defaults as well as paint them.
  s.engine->Frame(0.02);
  EXPECT_TRUE(s.prefs().HasKey("ColorSelectTheme"));
  EXPECT_EQ(s.prefs().GetInt("ColorSelectTheme"), 0);
  ExpectPaintedWith(s, 0);
  for (int i = 0; i < kThemes - 1; ++i) {
    EXPECT_EQ(s.prefs().GetString("Lock" + std::to_string(i)), "locked");
    EXPECT_TRUE(s.market->locks[size_t(i)]->activeSelf());
  }
  EXPECT_FLOAT_EQ(s.data->cubeBorders.x, 5 * s.engine->camera().aspect());
}

TEST(ThemesTest, StoredThemeIsAppliedAndAnUnknownOneFallsBack) {
  ThemeScene s;
  s.prefs().SetInt("ColorSelectTheme", 2);
  s.engine->Frame(0.02);
  ExpectPaintedWith(s, 2);

  ThemeScene stale;
  // Only themes 0 to 3 exist. The fallback must also replace the stored 17, not just paint theme
  // 0.
  stale.prefs().SetInt("ColorSelectTheme", 17);
  stale.engine->Frame(0.02);
  ExpectPaintedWith(stale, 0);
  EXPECT_EQ(stale.prefs().GetInt("ColorSelectTheme"), 0);
}

TEST(ThemesTest, SetColorsRepaintsAndResetsTheMarket) {
  ThemeScene s;
  s.engine->Frame(0.02);
  // Opens the buy panel for lock 1 and marks slot 2 as looked at, so that SetColors has both to
  // clear.
  s.market->ButLock(1);
  s.market->SelectLock(2);
  ASSERT_TRUE(s.panelShown());
  s.data->SetColors(3);
  ExpectPaintedWith(s, 3);
  EXPECT_EQ(s.prefs().GetInt("ColorSelectTheme"), 3);
  EXPECT_FALSE(s.panelShown());
  // -1 stands for no lock chosen; selectLock uses it the same way for no slot looked at.
  EXPECT_EQ(s.market->select, -1);
  EXPECT_EQ(s.market->selectUnlock, 3);
  EXPECT_EQ(s.market->selectLock, -1);
  EXPECT_EQ(s.marker(3), Theme(3).colorLines);
  EXPECT_EQ(s.marker(2), Theme(3).colorLinesBackground) << "markers take the new theme's colours";
  EXPECT_FLOAT_EQ(s.data->coin->color.a, 0.6f) << "a theme writes its own alpha into coins";
}

TEST(ThemesTest, MarkersShowTheActiveAndTheLookedAtSlot) {
  ThemeScene s;
  s.engine->Frame(0.02);
  const ColorsGame t = Theme(0);
  // Moves the active mark without repainting, so all colours expected below are still theme 0's:
  // colorLines for the active slot, colorGraphs for the looked-at one, colorLinesBackground for
  // the rest.
  s.market->Select(1);
  s.market->SelectLock(2);
  EXPECT_EQ(s.marker(0), t.colorLinesBackground);
  EXPECT_EQ(s.marker(1), t.colorLines);
  EXPECT_EQ(s.marker(2), t.colorGraphs);
  s.market->SelectLock(2);
  EXPECT_EQ(s.marker(2), t.colorLinesBackground) << "a second look unmarks";
  // Slot 1 is now both active and looked at.
  s.market->SelectLock(1);
  EXPECT_EQ(s.marker(1), t.colorLines) << "the active mark wins a shared slot";

  // One game second after start the marks follow the stored theme.
  s.prefs().SetInt("ColorSelectTheme", 2);
  // Runs 50 frames. Nothing calls SetColors, so the marks have to pick up the changed key by
  // themselves.
  s.Run(1);
  EXPECT_EQ(s.market->selectUnlock, 2);
  EXPECT_EQ(s.market->selectLock, -1);
  // The mark has moved to slot 2, but its colour is still theme 0's, since the theme itself was
  // not applied.
  EXPECT_EQ(s.marker(2), t.colorLines);
}

TEST(ThemesTest, BuyPanelTogglesAndMovesBetweenLocks) {
  ThemeScene s;
  s.engine->Frame(0.02);
  s.market->ButLock(1);
  EXPECT_TRUE(s.panelShown());
  EXPECT_EQ(s.market->sale->text, "100");
  // Another lock while the panel is open keeps it open and swaps the price; the same lock again
  // closes it.
  s.market->ButLock(2);
  EXPECT_TRUE(s.panelShown());
  EXPECT_EQ(s.market->sale->text, "200");
  s.market->ButLock(2);
  EXPECT_FALSE(s.panelShown());
  EXPECT_EQ(s.market->select, -1);
}

TEST(ThemesTest, BuyingAtExactlyThePriceAndOneShort) {
  struct Case { int money; bool bought; };
  // Lock 1 costs 100, so 100 is just enough and 99 is one short.
  for (const Case c : {Case{100, true}, Case{99, false}}) {
    SCOPED_TRACE("money " + std::to_string(c.money));
    ThemeScene s(c.money);
    // The purchase is checked against both the menu's count and this stored amount, so they start
    // out equal.
    s.prefs().SetInt("Money", c.money);
    s.prefs().SetInt("RemoveMoney", 30);
    s.engine->Frame(0.02);
    // Drops whatever the first frame played, leaving only the sounds of the purchase.
    s.engine->TakeSounds();
    s.market->ButLock(1);
    s.market->Buy();
    const std::vector<SoundEvent> sounds = s.engine->TakeSounds().entries;
    if (c.bought) {
      EXPECT_EQ(s.menu->countMoney, 0);
      EXPECT_EQ(s.prefs().GetInt("Money"), 0);
      EXPECT_EQ(s.prefs().GetString("Lock1"), "opened");
      // RemoveMoney adds up what was spent: 30 before plus the price of 100.
      EXPECT_EQ(s.prefs().GetInt("RemoveMoney"), 130);
      ASSERT_EQ(sounds.size(), 1u);
      EXPECT_EQ(sounds[0].clip, "buy");
      // Buying lock 1 also applies the theme behind it, theme 2.
      ExpectPaintedWith(s, 2);
      EXPECT_FALSE(s.market->locks[1]->activeSelf());
      EXPECT_TRUE(s.market->locks[0]->activeSelf());
      EXPECT_FALSE(s.panelShown());
    } else {
      EXPECT_EQ(s.menu->countMoney, 99);
      EXPECT_EQ(s.prefs().GetInt("Money"), 99);
      EXPECT_EQ(s.prefs().GetString("Lock1"), "locked");
      EXPECT_EQ(s.prefs().GetInt("RemoveMoney"), 30);
      EXPECT_TRUE(sounds.empty());
      ExpectPaintedWith(s, 0);
      // A refused purchase leaves the panel open on the same lock.
      EXPECT_TRUE(s.panelShown());
      EXPECT_EQ(s.market->select, 1);
    }
  }
}

TEST(ThemesTest, SpendingStopsAtTheIntLimit) {
  ThemeScene s(100);
  s.prefs().SetInt("Money", 100);
  // Ten below the int limit, so adding the price of 100 would overflow. The total must stop at
  // 2147483647 while the purchase itself still goes through.
  s.prefs().SetInt("RemoveMoney", 2147483647 - 10);
  s.engine->Frame(0.02);
  s.market->ButLock(1);
  s.market->Buy();
  EXPECT_EQ(s.prefs().GetString("Lock1"), "opened");
  EXPECT_EQ(s.prefs().GetInt("RemoveMoney"), 2147483647);
  EXPECT_EQ(s.prefs().GetInt("Money"), 0);
}

TEST(ThemesTest, OwnedThemesAreThemeZeroAndEveryOneNotLocked) {
  ThemeScene s;
  // No frame runs in this test, so the missing key of a lock is not filled in with "locked" and
  // Owns answers from these three alone.
  s.prefs().SetString("Lock0", "locked");
  s.prefs().SetString("Lock1", "opened");
  s.prefs().SetString("Lock2", "");  // a damaged store: not "locked", so open, as its overlay shows
  // Theme n depends on lock n - 1: theme 1 is closed by Lock0, while theme 2 is open through
  // Lock1.
  struct Case { int theme; bool owned; };
  // Theme 4's lock has no key: it shows no overlay, so the theme is open.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}})
    EXPECT_EQ(s.market->Owns(c.theme), c.owned) << "theme " << c.theme;
}

TEST(ThemesTest, LockOverlaysFollowTheirKeys) {
  ThemeScene s;
  s.prefs().SetString("Lock0", "opened");  // stored keys keep their values
  s.prefs().SetString("Lock1", "locked");
  // Lock2 has no key yet; this frame writes one for it and leaves the two stored ones alone.
  s.engine->Frame(0.02);
  EXPECT_FALSE(s.market->locks[0]->activeSelf());
  EXPECT_TRUE(s.market->locks[1]->activeSelf());
  EXPECT_TRUE(s.market->locks[2]->activeSelf()) << "a lock added after the keys starts locked";
  EXPECT_EQ(s.prefs().GetString("Lock2"), "locked");
}

}  // namespace
}  // namespace snipnet
