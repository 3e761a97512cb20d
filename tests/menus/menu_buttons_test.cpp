// Settings and menu buttons in the real scene: the hand and reminder
// switches from missing values, the credits pages, and the back key outside
// a game.
#include <gtest/gtest.h>

#include <string>

#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

void PlayerWithoutSettings(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetInt("Day", Today());
}

void OpenSettings(GameSession& game) {
  game.Do("press settings");
  game.Do("wait 0.5");
}

// Centre x of the pause button, in pixels.
float PauseButtonCentre(const Json& s) {
  const Json& r = s["controls"]["pauseBut"];
  return r["x"].get<float>() + r["w"].get<float>() / 2;
}

TEST(MenuButtons, SwitchesFromMissingValuesAndThePauseButtonSide) {
  struct Case {
    const char* control;
    const char* key;
    const char* first;
    const char* second;
  } cases[] = {
      {"hand", "Hand", "right", "left"},  // a missing value is not "right"
      {"notifications", "Notifications", "on", "off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    GameSession game(PlayerWithoutSettings);
    ASSERT_FALSE(game.Prefs().contains(c.key));
    OpenSettings(game);
    game.Sounds();
    game.Do(std::string("press ") + c.control);
    EXPECT_EQ(StringPref(game.Prefs(), c.key), c.first);
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"audioSource2:butActive"});
    game.Do(std::string("press ") + c.control);
    EXPECT_EQ(StringPref(game.Prefs(), c.key), c.second);
  }

  GameSession game(PlayerWithoutSettings);
  const float width = game.State()["screen"]["w"];
  EXPECT_GT(PauseButtonCentre(game.State()), width / 2) << "no hand: on the right";
  OpenSettings(game);
  game.Do("press hand");
  Json s = game.State();
  EXPECT_LT(PauseButtonCentre(s), width / 2) << "right hand: on the left";
  EXPECT_TRUE(Visible(s, "right"));
  EXPECT_FALSE(Visible(s, "left"));
  game.Do("press hand");
  s = game.State();
  EXPECT_GT(PauseButtonCentre(s), width / 2);
  EXPECT_TRUE(Visible(s, "left"));
  EXPECT_FALSE(Visible(s, "right"));
}

TEST(MenuButtons, CreditsPagesCycleAndCloseBackToTheFirst) {
  GameSession game(PlayerWithoutSettings);
  OpenSettings(game);
  const auto page = [&] {
    const Json s = game.State();
    return Visible(s, "author1") ? 1 : Visible(s, "author2") ? 2 : Visible(s, "author3") ? 3 : 0;
  };
  EXPECT_EQ(page(), 1);
  game.Do("press authors");
  EXPECT_EQ(page(), 2);
  game.Do("press authors");
  EXPECT_EQ(page(), 3);
  game.Do("press authors");
  EXPECT_EQ(page(), 1);
  // Closing turns back to the first page half a second later; reopened
  // before that, the screen still shows the page it was left on.
  game.Do("press authors");
  game.Do("press back2");
  EXPECT_FALSE(game.State()["game"]["lockIsGame"]);
  game.Do("wait 0.27");  // the menu slides back
  game.Do("press settings");
  EXPECT_EQ(page(), 2);
  game.Do("wait 0.2");
  EXPECT_EQ(page(), 1);
}

TEST(MenuButtons, ScreensOverTheMenuSetTheLockAndTheBackKeyQuitsFromThem) {
  struct Case {
    const char* open;
    const char* flag;
  } cases[] = {{"market", "menu.isMarket"}, {"settings", "menu.isSettings"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    GameSession game(PlayerWithoutSettings);
    game.Do(std::string("press ") + c.open);
    const Json s = game.State();
    EXPECT_TRUE(s["game"]["lockIsGame"]);
    EXPECT_EQ(s["flags"][c.flag], 1);
    EXPECT_FALSE(s["cut"]["isGame"]);
    game.Do("key back down");
    EXPECT_TRUE(game.quitRequested());
  }
}

}  // namespace
}  // namespace snipnet::menu_scene
