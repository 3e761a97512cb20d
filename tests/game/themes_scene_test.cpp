// The market in the real game scene, driven as a player would: open it,
// press locks, buy with exactly enough money and with too little.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "automation/session.h"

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
};

TEST(ThemesSceneTest, BuyingWithExactlyThePriceThenOneShort) {
  GameSession g(150);
  const json first = g.state();
  EXPECT_EQ(first["theme"]["activeID"], 0);
  EXPECT_EQ(first["market"]["selectUnlock"], 0);
  EXPECT_FALSE(first["controls"]["buy"]["visible"]);

  g.Do("press market");
  g.Do("wait 1");
  g.Do("press lock0");  // theme 1, 50 coins
  json s = g.state();
  EXPECT_TRUE(s["controls"]["buy"]["visible"]);
  EXPECT_EQ(s["labels"]["sale"], "50");
  EXPECT_EQ(s["market"]["select"], 0);
  g.Do("press lock0");
  EXPECT_FALSE(g.visible("buy")) << "a second press on the same lock hides the panel";

  g.Do("press lock1");  // theme 2, 100 coins
  EXPECT_EQ(g.state()["labels"]["sale"], "100");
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
  EXPECT_EQ(p["Money"]["value"], 50);
  EXPECT_EQ(p["Lock1"]["value"], "opened");
  EXPECT_EQ(p["RemoveMoney"]["value"], 100);
  EXPECT_EQ(p["ColorSelectTheme"]["value"], 2);
  const json sounds = g.Do("sounds")["sounds"];
  bool bought = false;
  for (const json& sound : sounds) bought = bought || sound["clip"] == "buy";
  EXPECT_TRUE(bought) << "the purchase sound plays: " << sounds.dump();

  // 50 coins left: the 50-coin theme leaves exactly 0.
  g.Do("press lock0");
  g.Do("press buyConfirm");
  p = g.prefs();
  EXPECT_EQ(p["Money"]["value"], 0);
  EXPECT_EQ(p["Lock0"]["value"], "opened");
  EXPECT_EQ(g.state()["theme"]["activeID"], 1);

  // Nothing left: the next theme is refused and the panel stays.
  g.Do("press lock2");
  g.Do("sounds");
  g.Do("press buyConfirm");
  s = g.state();
  EXPECT_TRUE(s["controls"]["buy"]["visible"]);
  EXPECT_EQ(s["theme"]["activeID"], 1);
  p = g.prefs();
  EXPECT_EQ(p["Lock2"]["value"], "locked");
  EXPECT_EQ(p["Money"]["value"], 0);
  EXPECT_EQ(p["RemoveMoney"]["value"], 150);
  const json refused = g.Do("sounds")["sounds"];
  for (const json& sound : refused) EXPECT_NE(sound["clip"], "buy");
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

}  // namespace
}  // namespace snipnet
