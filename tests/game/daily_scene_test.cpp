// The daily record in the real scene: a finished game of the day's network
// keeps the day's best and the streak, a game of the play button does not,
// and the menu's daily panel shows the record as it stands today.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wall_clock.h"
#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

constexpr int kDays = 30;

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetFloat("Sound", 0.5f);
  p.SetInt("Day", Today());
}

std::string Day(int n) { return "dailyDay" + std::to_string(n); }

// The game takes today from the clock: a test that ran over midnight (UTC)
// saw two days and proves nothing.
bool DayChangedSince(long day) { return UtcDaysToday() != day; }

// A daily game from the menu, lost by touching a node; `cut` first scores.
int PlayDailyAndLose(GameSession& game, const std::string& start, bool cut) {
  game.Do("press " + start);
  game.Do(start == "daily" ? "frames 1" : "wait 1");
  EXPECT_TRUE(game.State()["game"]["inGame"].get<bool>()) << start;
  if (cut) {
    bool scored = false;
    for (int tries = 0; tries < 20 && !scored; ++tries) {
      scored = game.CutOneSegment();
      if (!scored) game.Do("wait 0.2");
    }
    EXPECT_TRUE(scored) << "no segment could be cut";
  }
  game.TouchNode();
  game.Do("wait 1");
  const Json s = game.State();
  EXPECT_TRUE(Visible(s, "youlose"));
  return s["game"]["count"].get<int>();
}

void BackToTheMenu(GameSession& game) {
  game.Do("press exit2");
  game.Do("wait 1");
  ASSERT_TRUE(Visible(game.State(), "daily"));
}

TEST(DailyScene, DailyGamesKeepTheDaysBestAndAStreakOfOne) {
  const long today = UtcDaysToday();
  GameSession game(ReturningPlayer);

  game.Play();
  game.TouchNode();
  game.Do("wait 1");
  for (const char* key : {"DailyBests", "DailyStreak", "DailyLastDay", "DailyBestStreak"})
    EXPECT_FALSE(game.Prefs().contains(key)) << "a game of the play button keeps " << key;
  BackToTheMenu(game);

  const int first = PlayDailyAndLose(game, "daily", true);
  EXPECT_GT(first, 0);
  // Another try on the same day, through the lose screen's new game: only the best counts.
  const int second = PlayDailyAndLose(game, "restart2", false);
  EXPECT_EQ(second, 0);
  const Json prefs = game.Prefs();
  EXPECT_EQ(StringPref(prefs, "DailyBests"), std::to_string(today) + ":" + std::to_string(first));
  EXPECT_EQ(IntPref(prefs, "DailyStreak"), 1);
  EXPECT_EQ(IntPref(prefs, "DailyLastDay"), today);
  EXPECT_EQ(IntPref(prefs, "DailyBestStreak"), 1);
  EXPECT_GE(IntPref(prefs, "Experience"), first) << "a daily game brings experience like any game";

  BackToTheMenu(game);
  const Json s = game.State();
  EXPECT_EQ(Label(s, "dailyStreak"), "1");
  EXPECT_EQ(Label(s, "dailyBest"), std::to_string(first));
  EXPECT_TRUE(Visible(s, Day(kDays - 1))) << "today's bar";
  for (int d = 0; d < kDays - 1; ++d) EXPECT_FALSE(Visible(s, Day(d))) << "day " << d;
  if (DayChangedSince(today)) GTEST_SKIP() << "the day changed during the test";
}

// A record kept over earlier days: what the menu shows at start-up, then
// after one more daily game today.
TEST(DailyScene, ThePanelShowsTheRecordAsItStandsToday) {
  struct Case {
    const char* name;
    std::string bests;  // {T} is today, {T-n} n days before
    int streak;
    int lastDaysBack;  // the last day played, days before today
    std::string streakShown, bestShown;
    std::vector<int> barsShown;  // dailyDay indexes
    std::string streakAfter;     // once a game is played today
  };
  const std::vector<Case> cases = {
      {"one missed day keeps the streak", "{T-5}:9,{T-2}:50", 3, 2, "3", "-", {24, 27}, "4"},
      {"two missed days end it", "{T-5}:9,{T-3}:50", 3, 3, "0", "-", {24, 26}, "1"},
      {"played today", "{T-1}:4,{T}:17", 2, 0, "2", "17", {28, 29}, "2"},
      {"garbled bests show no bars", "{T-1}:4,x", 2, 1, "2", "-", {}, "3"},
  };
  const long today = UtcDaysToday();
  auto text = [today](std::string bests) {
    for (int back = kDays; back >= 0; --back) {
      const std::string tag = back == 0 ? "{T}" : "{T-" + std::to_string(back) + "}";
      for (size_t at; (at = bests.find(tag)) != std::string::npos;)
        bests.replace(at, tag.size(), std::to_string(today - back));
    }
    return bests;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession game([&](PrefStore& p) {
      ReturningPlayer(p);
      p.SetString("DailyBests", text(c.bests));
      p.SetInt("DailyStreak", c.streak);
      p.SetInt("DailyLastDay", int(today - c.lastDaysBack));
      p.SetInt("DailyBestStreak", c.streak);
    });
    Json s = game.State();
    EXPECT_EQ(Label(s, "dailyStreak"), c.streakShown);
    EXPECT_EQ(Label(s, "dailyBest"), c.bestShown);
    for (int d = 0; d < kDays; ++d) {
      const bool shown = std::find(c.barsShown.begin(), c.barsShown.end(), d) != c.barsShown.end();
      EXPECT_EQ(Visible(s, Day(d)), shown) << "day " << d;
    }

    PlayDailyAndLose(game, "daily", false);
    BackToTheMenu(game);
    s = game.State();
    EXPECT_EQ(Label(s, "dailyStreak"), c.streakAfter);
    EXPECT_EQ(IntPref(game.Prefs(), "DailyStreak"), std::stoi(c.streakAfter));
    EXPECT_TRUE(Visible(s, Day(kDays - 1)));
  }
  if (DayChangedSince(today)) GTEST_SKIP() << "the day changed during the test";
}

// Each bar rises from the same baseline to its day's share of the row's best;
// a day played with no score still shows, lower than any other.
TEST(DailyScene, BarsRiseToTheirShareOfTheRowsBest) {
  const long today = UtcDaysToday();
  GameSession game([today](PrefStore& p) {
    ReturningPlayer(p);
    p.SetString("DailyBests", std::to_string(today - 3) + ":50," + std::to_string(today - 2) + ":25," +
                                  std::to_string(today - 1) + ":0");
    p.SetInt("DailyStreak", 3);
    p.SetInt("DailyLastDay", int(today - 1));
  });
  const Json controls = game.State()["controls"];
  auto height = [&](int d) { return controls[Day(d)]["h"].get<double>(); };
  auto bottom = [&](int d) { return controls[Day(d)]["y"].get<double>() + height(d); };
  EXPECT_NEAR(height(27) / height(26), 0.5, 0.02);
  EXPECT_GT(height(28), 0);
  EXPECT_LT(height(28), height(27));
  EXPECT_NEAR(bottom(27), bottom(26), 0.5);
  EXPECT_NEAR(bottom(28), bottom(26), 0.5);
  if (DayChangedSince(today)) GTEST_SKIP() << "the day changed during the test";
}

}  // namespace
}  // namespace snipnet::menu_scene
