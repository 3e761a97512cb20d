// Games of the real scene recorded through the automation interface and
// played again: headless verification and watching give back the game as it
// was played, cut for cut, coin for coin, node for node.
#include <gtest/gtest.h>

#include <string>

#include "replay/replay_format.h"
#include "replay/replay_verify.h"
#include "scenes/content/content_fingerprint.h"
#include "support/menu_scene_fixture.h"
#include "support/scratch_folder.h"

namespace snipnet::menu_scene {
namespace {

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetInt("Day", Today());
}

// What a game's state answer holds that a replay must give back exactly.
Json Essentials(const Json& s) {
  return {{"count", s["game"]["count"]}, {"nodes", s["network"]["nodes"]}, {"segments", s["network"]["segments"]},
          {"coins", s["network"]["coins"]}};
}

struct Played {
  Json live;  // the state as the game ended
  std::string file;
};

// Plays a game of `cuts` cuts with the automation's swipes, a pause and a
// focus change, then loses it on a node and saves it.
Played PlayAndLose(GameSession& game, const testing::ScratchFolder& scratch, int cuts) {
  game.Play();
  for (int i = 0; i < cuts; ++i) {
    EXPECT_TRUE(game.CutOneSegment()) << "cut " << i;
    game.Do("wait 0.7");
    if (i == 1) {
      game.Do("press pauseBut");
      game.Do("wait 0.5");
      game.Do("press continie");
      // Losing the focus pauses the game too; the pause screen waits for the player.
      game.Do("focus lost");
      game.Do("focus gained");
      game.Do("press continie");
    }
  }
  game.TouchNode();
  game.Do("wait 1");
  Played p;
  p.live = game.State();
  p.file = scratch.File("game.snr");
  game.Do("replay save " + p.file);
  return p;
}

TEST(ReplayGame, AGameVerifiesAndWatchesAsItWasPlayed) {
  testing::ScratchFolder scratch;
  GameSession game(ReturningPlayer);
  const Played p = PlayAndLose(game, scratch, 4);
  ASSERT_TRUE(Visible(p.live, "youlose")) << "the game was lost on a node";
  const std::string bytes = testing::ReadWholeFile(p.file);

  std::string error;
  const auto verified = VerifyReplay(bytes, SNIPNET_CONTENT_DIR, error);
  ASSERT_TRUE(verified) << error;
  EXPECT_EQ(verified->outcome.score, p.live["game"]["count"].get<int>());
  EXPECT_GE(verified->outcome.cuts, 4);
  // The replay's own record of the game agrees with what playing it again makes of it.
  const auto replay = DecodeReplay(bytes, ContentFingerprint(SNIPNET_CONTENT_DIR), error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->outcome, verified->outcome);
  EXPECT_EQ(replay->frames, verified->frames);

  const Json watch = game.Do("replay watch " + p.file);
  game.Do("frames " + std::to_string(watch["frames"].get<long>()));
  EXPECT_EQ(Essentials(game.State()), Essentials(p.live));
  // Watching writes nothing to the player's progress.
  game.Do("replay stop");
  EXPECT_EQ(IntPref(game.Prefs(), "Experience"), p.live["game"]["count"].get<int>());
}

TEST(ReplayGame, SeveralSeedsPlayAgainToTheSameEnd) {
  for (const char* seed : {"1", "7", "2027"}) {
    SCOPED_TRACE(seed);
    testing::ScratchFolder scratch;
    GameSession game(ReturningPlayer);
    // The next game's seed is drawn from the generator the menu's scene was seeded with.
    game.Do("wait " + std::string(seed == std::string("1") ? "0.1" : "0.5"));
    const Played p = PlayAndLose(game, scratch, 2);
    std::string error;
    const auto verified = VerifyReplay(testing::ReadWholeFile(p.file), SNIPNET_CONTENT_DIR, error);
    ASSERT_TRUE(verified) << error;
    EXPECT_EQ(verified->outcome.score, p.live["game"]["count"].get<int>());
  }
}

TEST(ReplayGame, TheLastAndTheBestGameAreKeptInTheStore) {
  testing::ScratchFolder scratch;
  GameSession game(ReturningPlayer);
  PlayAndLose(game, scratch, 1);
  const Json prefs = game.Prefs();
  EXPECT_FALSE(StringPref(prefs, "ReplayLast").empty());
  EXPECT_EQ(StringPref(prefs, "ReplayBest"), StringPref(prefs, "ReplayLast"));
  EXPECT_EQ(IntPref(prefs, "ReplayBestScore"), IntPref(prefs, "MaxScore"));
}

TEST(ReplayGame, SavingBeforeAnyGameIsRefused) {
  testing::ScratchFolder scratch;
  GameSession game(ReturningPlayer);
  EXPECT_FALSE(game.Command("replay save " + scratch.File("none.snr"))["ok"].get<bool>());
  EXPECT_FALSE(game.Command("replay watch " + scratch.File("missing.snr"))["ok"].get<bool>());
  EXPECT_FALSE(game.Command("replay stop")["ok"].get<bool>());
}

}  // namespace
}  // namespace snipnet::menu_scene

namespace snipnet::menu_scene {
namespace {

// The day's network is the same start for every player that day, however long
// each stayed on the menu first, and a new game after a loss is the day's again.
TEST(DailyGame, TheSameNetworkForEveryoneOnOneDate) {
  auto dailyStart = [](const char* menuWait) {
    GameSession game(ReturningPlayer);
    game.Do(std::string("wait ") + menuWait);
    game.Do("press daily");
    game.Do("frames 1");
    const Json s = game.State();
    EXPECT_TRUE(s["game"]["inGame"].get<bool>());
    return s["network"]["nodes"];
  };
  const Json early = dailyStart("0.1");
  EXPECT_EQ(dailyStart("2.5"), early);
}

}  // namespace
}  // namespace snipnet::menu_scene
