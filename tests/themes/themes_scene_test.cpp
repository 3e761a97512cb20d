// The market in the real game scene, driven as a player would: open it,
// press locks, buy with exactly enough money and with too little.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "automation/session.h"
#include "scenes/content/theme_reader.h"

namespace snipnet {
namespace {

using nlohmann::json;

struct GameSession {
  AutomationSession session{SessionOptions{}};

  // A returning player with `money` coins and the given stored texts, past the tutorial, on the menu.
  explicit GameSession(int money, const std::vector<std::pair<std::string, std::string>>& texts = {}) {
    PrefStore& prefs = session.engine().prefs();
    prefs.SetInt("version", 2);
    prefs.SetString("Teach", "false");
    prefs.SetInt("Money", money);
    for (const auto& [key, value] : texts) prefs.SetString(key, value);
    Do("wait 3");
  }
  json Do(const std::string& line) {
    json answer = session.Command(line);
    EXPECT_EQ(answer["ok"], true) << line << ": " << answer.dump();
    return answer;
  }
  json prefs() { return Do("prefs")["prefs"]; }
  json state() { return Do("state"); }
  bool visible(const std::string& control) { return state()["controls"][control]["visible"]; }
  // Presses a control of the market's theme list, dragging the list up until it shows.
  bool PressInList(const std::string& control) {
    for (int drag = 0; drag < 4; ++drag) {
      if (session.Command("press " + control)["ok"] == true) return true;
      const json frame = state()["controls"]["colorsets"];
      const int x = int(frame["x"].get<float>() + frame["w"].get<float>() / 2);
      const int top = int(frame["y"].get<float>()), bottom = top + int(frame["h"].get<float>());
      Do("swipe " + std::to_string(x) + " " + std::to_string(bottom - 20) + " " + std::to_string(x) + " " +
         std::to_string(top + 20) + " 8");
    }
    return false;
  }
};

// The shipped prices of locks 0, 1 and 2 (themes 1, 2 and 3).
std::vector<int> ShippedPrices() {
  const std::vector<int> sales = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json").sales;
  EXPECT_GE(sales.size(), 3u);
  return sales;
}

TEST(ThemesSceneTest, BuyingWithExactlyThePriceThenOneShort) {
  const std::vector<int> price = ShippedPrices();
  ASSERT_GE(price.size(), 3u);
  // Exactly enough for themes 2 and 1.
  GameSession g(price[1] + price[0]);
  const json first = g.state();
  EXPECT_EQ(first["theme"]["activeID"], 0);
  EXPECT_EQ(first["market"]["selectUnlock"], 0);
  EXPECT_FALSE(first["controls"]["buy"]["visible"]);

  g.Do("press market");
  g.Do("wait 1");
  g.Do("press lock0");  // theme 1
  json s = g.state();
  EXPECT_TRUE(s["controls"]["buy"]["visible"]);
  EXPECT_EQ(s["labels"]["sale"], std::to_string(price[0]));
  EXPECT_EQ(s["market"]["select"], 0);
  g.Do("press lock0");
  EXPECT_FALSE(g.visible("buy")) << "a second press on the same lock hides the panel";

  g.Do("press lock1");  // theme 2
  EXPECT_EQ(g.state()["labels"]["sale"], std::to_string(price[1]));
  g.Do("sounds");
  g.Do("press buyConfirm");
  s = g.state();
  EXPECT_EQ(s["theme"]["activeID"], 2);
  EXPECT_EQ(s["market"]["selectUnlock"], 2);
  EXPECT_EQ(s["market"]["select"], -1);
  EXPECT_FALSE(s["controls"]["buy"]["visible"]);
  EXPECT_FALSE(s["controls"]["lock1"]["visible"]);
  EXPECT_TRUE(s["controls"]["lock0"]["visible"]);
  json p = g.prefs();
  EXPECT_EQ(p["Money"]["value"], price[0]);
  EXPECT_EQ(p["Lock1"]["value"], "opened");
  EXPECT_EQ(p["RemoveMoney"]["value"], price[1]);
  EXPECT_EQ(p["ColorSelectTheme"]["value"], 2);
  const json sounds = g.Do("sounds")["sounds"];
  bool bought = false;
  for (const json& sound : sounds) bought = bought || sound["clip"] == "buy";
  EXPECT_TRUE(bought) << "the purchase sound plays: " << sounds.dump();

  // What is left is exactly the price of theme 1: it leaves 0.
  g.Do("press lock0");
  g.Do("press buyConfirm");
  p = g.prefs();
  EXPECT_EQ(p["Money"]["value"], 0);
  EXPECT_EQ(p["Lock0"]["value"], "opened");
  EXPECT_EQ(g.state()["theme"]["activeID"], 1);

  // Nothing left: theme 3 is refused and the panel stays; the price jumps.
  g.Do("press lock2");
  g.Do("sounds");
  g.Do("effects");
  g.Do("press buyConfirm");
  const json cue = g.Do("effects")["effects"];
  ASSERT_EQ(cue.size(), 1u) << cue.dump();
  EXPECT_EQ(cue[0]["kind"], "pop");
  EXPECT_EQ(cue[0]["label"], "sale");
  s = g.state();
  EXPECT_TRUE(s["controls"]["buy"]["visible"]);
  EXPECT_EQ(s["theme"]["activeID"], 1);
  p = g.prefs();
  EXPECT_EQ(p["Lock2"]["value"], "locked");
  EXPECT_EQ(p["Money"]["value"], 0);
  EXPECT_EQ(p["RemoveMoney"]["value"], price[0] + price[1]);
  const json refused = g.Do("sounds")["sounds"];
  for (const json& sound : refused) EXPECT_NE(sound["clip"], "buy");
}

// Every shipped lock sells at exactly its price and refuses one coin less.
TEST(ThemesSceneTest, EveryLockSellsAtItsPriceAndNotOneCoinShort) {
  const std::vector<int> prices = ShippedPrices();
  for (size_t lock = 0; lock < prices.size(); ++lock) {
    for (const int shortBy : {0, 1}) {
      SCOPED_TRACE("lock " + std::to_string(lock) + ", short by " + std::to_string(shortBy));
      GameSession g(prices[lock] - shortBy);
      const std::string name = "lock" + std::to_string(lock);
      g.Do("press market");
      g.Do("wait 1");
      ASSERT_TRUE(g.PressInList(name));
      EXPECT_EQ(g.state()["labels"]["sale"], std::to_string(prices[lock]));
      g.Do("press buyConfirm");
      const json p = g.prefs();
      const bool sold = shortBy == 0;
      EXPECT_EQ(p["Lock" + std::to_string(lock)]["value"], sold ? "opened" : "locked");
      EXPECT_EQ(p["Money"]["value"], sold ? 0 : prices[lock] - shortBy);
      EXPECT_EQ(g.state()["theme"]["activeID"], sold ? int(lock) + 1 : 0);
    }
  }
}

TEST(ThemesSceneTest, AnOwnedThemeIsAppliedFromItsButtonALockedOneOnlyMarked) {
  GameSession g(0, {{"Lock0", "locked"}, {"Lock1", "locked"}, {"Lock2", "opened"}});
  g.Do("press market");
  g.Do("wait 1");
  EXPECT_FALSE(g.visible("lock2"));
  EXPECT_TRUE(g.visible("lock1"));
  g.Do("press theme3");
  EXPECT_EQ(g.state()["theme"]["activeID"], 3);
  EXPECT_EQ(g.prefs()["ColorSelectTheme"]["value"], 3);
  g.Do("press lock0");  // theme 1 is still locked: looked at, not applied
  const json s = g.state();
  EXPECT_EQ(s["theme"]["activeID"], 3);
  EXPECT_EQ(s["market"]["selectLock"], 1);
  EXPECT_EQ(s["market"]["selectUnlock"], 3);
}

// Lock0..Lock(count - 1), each holding `value`.
std::vector<std::pair<std::string, std::string>> StoredLocks(size_t count, const std::string& value) {
  std::vector<std::pair<std::string, std::string>> stored;
  for (size_t i = 0; i < count; ++i) stored.push_back({"Lock" + std::to_string(i), value});
  return stored;
}

// A store keeps its locks; the locks past the highest stored one (themes the
// content added since) start locked, and a gap below it reads as before: open.
TEST(ThemesSceneTest, LocksNewToTheStoreStartLockedAndAGapStaysOpen) {
  const size_t n = ShippedPrices().size();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;
    std::string want;  // per lock: L locked, O opened, - no key
  } cases[] = {
      {"a first launch locks every theme", {}, std::string(n, 'L')},
      {"a store from before the last theme", StoredLocks(n - 1, "opened"), std::string(n - 1, 'O') + "L"},
      {"a gap below the stored locks", {{"Lock0", "opened"}, {"Lock2", "locked"}}, "O-" + std::string(n - 2, 'L')},
      {"every lock stored", StoredLocks(n, "opened"), std::string(n, 'O')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession g(0, c.stored);
    g.Do("press market");
    g.Do("wait 1");
    const json p = g.prefs();
    const json controls = g.state()["controls"];
    for (size_t i = 0; i < n; ++i) {
      const std::string key = "Lock" + std::to_string(i);
      const std::string value = p.contains(key) ? p[key]["value"].get<std::string>() : "";
      const char held = !p.contains(key) ? '-' : value == "locked" ? 'L' : value == "opened" ? 'O' : '?';
      EXPECT_EQ(held, c.want[i]) << key;
      EXPECT_EQ(controls["lock" + std::to_string(i)]["visible"], c.want[i] == 'L') << key;
    }
  }
}

// The theme the content added last is sold at its price, not given away.
TEST(ThemesSceneTest, AThemeNewToTheStoreCostsItsPrice) {
  const std::vector<int> prices = ShippedPrices();
  const size_t last = prices.size() - 1;
  GameSession g(prices[last] - 1, StoredLocks(last, "opened"));
  g.Do("press market");
  g.Do("wait 1");
  ASSERT_TRUE(g.PressInList("lock" + std::to_string(last)));
  EXPECT_TRUE(g.visible("buy"));
  EXPECT_EQ(g.state()["labels"]["sale"], std::to_string(prices[last]));
  g.Do("press buyConfirm");
  const json p = g.prefs();
  EXPECT_EQ(p["Lock" + std::to_string(last)]["value"], "locked");
  EXPECT_EQ(p["Money"]["value"], prices[last] - 1);
  EXPECT_EQ(g.state()["theme"]["activeID"], 0);
}

}  // namespace
}  // namespace snipnet
