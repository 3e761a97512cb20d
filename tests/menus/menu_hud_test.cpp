// The in-game HUD fades out 15 to 16 s of game time after the last swipe and
// comes back with the next one; pauses stop the count, focus changes stop
// and restart it, and a lost focus pauses the game. Outside a game it never shows.
#include <gtest/gtest.h>

#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetInt("Day", Today());
}

bool HudShown(const Json& s) {
  const bool pause = Visible(s, "pauseBut"), money = Visible(s, "moneyGame"), score = Visible(s, "textScore");
  EXPECT_EQ(pause, money);
  EXPECT_EQ(pause, score);
  return pause;
}

float CoinAlpha(const Json& s) { return s["colors"]["coin"][3].get<float>(); }

// A press on the play area without a drag: a swipe that drops no probe.
void Touch(GameSession& game) { game.Do("tap 540 1300"); }

TEST(MenuHud, FadesAfterFifteenToSixteenSecondsAndReturnsWithTheNextSwipe) {
  GameSession game(ReturningPlayer);
  game.Play();
  game.Do("wait 14.9");
  Json s = game.State();
  EXPECT_TRUE(HudShown(s));
  EXPECT_TRUE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(CoinAlpha(s), 1.0f);

  game.Do("wait 1.15");
  s = game.State();
  EXPECT_FALSE(HudShown(s));
  EXPECT_EQ(CoinAlpha(s), 0.0f);
  EXPECT_FALSE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 0);

  Touch(game);
  s = game.State();
  EXPECT_TRUE(HudShown(s));
  EXPECT_EQ(CoinAlpha(s), 1.0f);
  EXPECT_TRUE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 15);

  game.Do("wait 10");
  Touch(game);  // a swipe while counting only re-arms
  EXPECT_EQ(game.State()["hud"]["minOffRenderGameUI"], 15);
  game.Do("wait 14.9");
  EXPECT_TRUE(HudShown(game.State()));
}

TEST(MenuHud, ThePauseStopsTheCount) {
  GameSession game(ReturningPlayer);
  game.Play();
  game.Do("wait 5");
  game.Do("press pauseBut");
  const int left = game.State()["hud"]["minOffRenderGameUI"];
  EXPECT_LT(left, 15);
  game.Do("wait 30");
  EXPECT_EQ(game.State()["hud"]["minOffRenderGameUI"], left);
  game.Do("press continie");
  EXPECT_EQ(game.State()["hud"]["minOffRenderGameUI"], 15) << "resuming re-arms";
}

// An app sent away (a hidden page, a minimised window) comes back to a paused
// game: the pause screen, opened as the back key opens it, and the HUD
// without its pause button, which the pause screen replaces.
TEST(MenuHud, FocusLossPausesTheGameAndFocusBringsBackItsHud) {
  GameSession game(ReturningPlayer);
  game.Do("focus gained");
  EXPECT_FALSE(game.State()["hud"]["renderOffBool"]) << "on the menu focus does nothing";

  game.Play();
  game.Do("wait 16.1");
  ASSERT_FALSE(HudShown(game.State()));
  game.Sounds();
  game.Do("focus lost");
  Json s = game.State();
  EXPECT_EQ(s["timeScale"], 0);
  EXPECT_TRUE(Visible(s, "pause"));
  EXPECT_TRUE(s["game"]["lockIsGame"]);
  EXPECT_FALSE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 15);
  EXPECT_FALSE(Visible(s, "pauseBut"));
  EXPECT_FALSE(Visible(s, "moneyGame"));
  EXPECT_EQ(game.Sounds(), std::vector<std::string>{"audioSource2:butActive"}) << "the back key's pause";

  game.Do("focus lost");  // once more, as a minimised window also loses its focus
  game.Do("wait 1");
  s = game.State();
  EXPECT_TRUE(Visible(s, "pause")) << "a second loss leaves the game paused, not for the menu";
  EXPECT_EQ(s["scene"], 1);
  EXPECT_TRUE(s["game"]["inGame"]);

  game.Do("focus gained");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 0) << "the player resumes the game";
  EXPECT_TRUE(Visible(s, "pause"));
  EXPECT_FALSE(Visible(s, "pauseBut"));
  EXPECT_TRUE(Visible(s, "moneyGame"));
  EXPECT_TRUE(Visible(s, "textScore"));
  EXPECT_EQ(CoinAlpha(s), 1.0f);
  EXPECT_TRUE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 15);

  game.Do("press continie");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 1);
  EXPECT_TRUE(HudShown(s));
}

// The HUD belongs to a game in play: touches and focus changes on the menus
// and on the lose screen never bring up the pause button or the displays.
TEST(MenuHud, NeverShowsWithoutAGame) {
  GameSession game(ReturningPlayer);
  game.Do("press settings");
  game.Do("wait 1");
  for (int i = 0; i < 3; ++i) {  // touches of an empty spot of the settings, 16 s apart
    game.Do("tap 540 1560");  // between the credits and the buttons
    const Json s = game.State();
    EXPECT_FALSE(Visible(s, "pauseBut")) << "touch " << i;
    EXPECT_FALSE(Visible(s, "textScore")) << "touch " << i;
    EXPECT_FALSE(s["hud"]["renderOffBool"]) << "touch " << i;
    game.Do("wait 16.5");
  }
  game.Do("press back2");
  game.Do("wait 1");
  game.Do("focus lost");
  game.Do("focus gained");
  EXPECT_FALSE(Visible(game.State(), "pauseBut"));
  EXPECT_FALSE(Visible(game.State(), "pause"));

  // A game left for the menu: touches of the menu's empty spots, 16 s apart.
  game.Play();
  game.Do("wait 1");
  game.Do("key back down");
  game.Do("key back up");
  game.Do("press exit");
  game.Do("wait 1");
  ASSERT_TRUE(Visible(game.State(), "play"));
  for (int i = 0; i < 2; ++i) {
    game.Do("press settings");
    game.Do("wait 1");
    game.Do("tap 540 1560");
    EXPECT_FALSE(Visible(game.State(), "pauseBut")) << "after a game left for the menu, touch " << i;
    game.Do("press back2");
    game.Do("wait 16.5");
  }
  game.Do("focus lost");
  game.Do("focus gained");
  EXPECT_FALSE(Visible(game.State(), "pauseBut")) << "after a game left for the menu";

  game.Play();
  game.TouchNode();
  game.Do("wait 0.5");
  ASSERT_TRUE(Visible(game.State(), "youlose"));
  game.Do("wait 17");
  Touch(game);
  game.Do("focus lost");
  game.Do("focus gained");
  const Json s = game.State();
  EXPECT_FALSE(Visible(s, "pauseBut")) << "no pause button over the lose screen";
  EXPECT_FALSE(Visible(s, "pause"));
}

TEST(MenuHud, TheFirstGameKeepsTheHudHiddenButShowsTheCoins) {
  GameSession game([](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "true");
  });
  game.Do("wait 1.5");
  game.Do("swipe 240 960 840 960");
  game.Do("wait 0.3");
  game.Do("swipe 540 660 540 1260");
  ASSERT_FALSE(game.State()["teach"]["active"]);
  game.Do("wait 16.1");
  Json s = game.State();
  EXPECT_EQ(CoinAlpha(s), 0.0f);
  Touch(game);
  s = game.State();
  EXPECT_EQ(CoinAlpha(s), 1.0f);
  EXPECT_FALSE(HudShown(s));
}

}  // namespace
}  // namespace snipnet::menu_scene
