// The in-game HUD fades out 15 to 16 s of game time after the last swipe and
// comes back with the next one; pauses stop the count, focus changes stop
// and restart it.
#include <gtest/gtest.h>

#include "menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetInt("Day", Today());
}

// The three controls must appear and vanish together; a mismatch is reported here, and the pause
// button's state stands for all of them.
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
  // The two waits bracket the fade: 14.9 s is still short of 15, and 14.9 + 1.15 = 16.05 s is past
  // 16.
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

  // The second touch comes 10 s into the count. By the last check 24.9 s have passed since the
  // first one, so the HUD is still there only because the count went back to 15.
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
  // The remaining count is compared with itself after the pause, so the test doesn't depend on
  // exactly when it ticks.
  const int left = game.State()["hud"]["minOffRenderGameUI"];
  EXPECT_LT(left, 15);
  // Far longer than the whole fade, so a count that kept running would show.
  game.Do("wait 30");
  EXPECT_EQ(game.State()["hud"]["minOffRenderGameUI"], left);
  game.Do("press continie");
  EXPECT_EQ(game.State()["hud"]["minOffRenderGameUI"], 15) << "resuming re-arms";
}

TEST(MenuHud, FocusStopsAndRestartsTheCountOnlyDuringAGame) {
  GameSession game(ReturningPlayer);
  game.Do("focus gained");
  EXPECT_FALSE(game.State()["hud"]["renderOffBool"]) << "on the menu focus does nothing";

  game.Play();
  game.Do("wait 16.1");
  // The HUD must already be gone, or its presence after regaining focus would prove nothing.
  ASSERT_FALSE(HudShown(game.State()));
  // Losing focus resets the count to 15 but leaves it stopped; regaining focus starts it and
  // brings the HUD back.
  game.Do("focus lost");
  Json s = game.State();
  EXPECT_FALSE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 15);
  EXPECT_FALSE(HudShown(s)) << "losing focus changes nothing on screen";
  game.Do("focus gained");
  s = game.State();
  EXPECT_TRUE(HudShown(s));
  EXPECT_EQ(CoinAlpha(s), 1.0f);
  EXPECT_TRUE(s["hud"]["renderOffBool"]);
  EXPECT_EQ(s["hud"]["minOffRenderGameUI"], 15);
}

TEST(MenuHud, TheFirstGameKeepsTheHudHiddenButShowsTheCoins) {
  GameSession game([](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "true");
  });
  game.Do("wait 1.5");
  // The two guided swipes, one horizontal and one vertical through the screen's centre, finish the
  // tutorial and lead into the first game.
  game.Do("swipe 240 960 840 960");
  game.Do("wait 0.3");
  game.Do("swipe 540 660 540 1260");
  ASSERT_FALSE(game.State()["teach"]["active"]);
  game.Do("wait 16.1");
  Json s = game.State();
  // The coins fade as in a normal game, and the next touch restores them while the other controls
  // stay hidden.
  EXPECT_EQ(CoinAlpha(s), 0.0f);
  Touch(game);
  s = game.State();
  EXPECT_EQ(CoinAlpha(s), 1.0f);
  EXPECT_FALSE(HudShown(s));
}

}  // namespace
}  // namespace snipnet::menu_scene
