// Games of the real scene recorded through the automation interface and
// played again: headless verification and watching give back the game as it
// was played, cut for cut, coin for coin, node for node.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A name that is not a file, or one that becomes a link: refused, nothing
// written where it leads and nothing waited on.
TEST(ReplayGame, SavingToALinkOrAFifoIsRefusedAndWritesNothing) {
  testing::ScratchFolder scratch;
  GameSession game(ReturningPlayer);
  PlayAndLose(game, scratch, 1);
  const std::string kept = scratch.File("kept.snr");
  testing::WriteWholeFile(kept, "mine");
  ASSERT_EQ(symlink(kept.c_str(), scratch.File("link.snr").c_str()), 0);
  ASSERT_EQ(mkfifo(scratch.File("fifo.snr").c_str(), 0600), 0);
  for (const std::string name : {"link.snr", "fifo.snr"}) {
    const Json answer = game.Command("replay save " + scratch.File(name));
    EXPECT_FALSE(answer["ok"].get<bool>()) << name;
    EXPECT_NE(answer["error"].get<std::string>().find(name), std::string::npos) << answer.dump();
  }
  EXPECT_EQ(testing::ReadWholeFile(kept), "mine");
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

namespace snipnet::menu_scene {
namespace {

// The lose screen's control watches the game just lost, with the viewer's
// controls over it; they answer taps without touching the watched game, and
// the back key returns to the lose screen.
TEST(WatchingAGame, TheLoseScreenWatchesTheGameJustLost) {
  GameSession game(ReturningPlayer);
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  game.TouchNode();
  game.Do("wait 1");
  const Json lost = game.State();
  ASSERT_TRUE(Visible(lost, "youlose"));

  game.Do("press watch");
  Json s = game.State();
  ASSERT_TRUE(Visible(s, "viewer")) << "the viewer's controls show over the watched game";
  EXPECT_EQ(s["game"]["count"], 0) << "the watched game starts from its beginning";
  EXPECT_EQ(Label(s, "viewerSpeedText"), "1x");

  game.Do("press viewerSpeed");
  game.Do("press viewerPause");
  s = game.State();
  EXPECT_EQ(Label(s, "viewerSpeedText"), "2x");
  EXPECT_EQ(Label(s, "viewerPauseText"), "Play");
  const long pausedAt = s["frame"];
  game.Do("frames 30");
  EXPECT_EQ(game.State()["frame"], pausedAt) << "paused, nothing runs";
  game.Do("press viewerPause");
  game.Do("wait 4");
  EXPECT_EQ(game.State()["game"]["count"], lost["game"]["count"]) << "the watched game reaches the same score";
  game.Do("press viewerRestart");
  s = game.State();
  EXPECT_LT(s["frame"].get<long>(), 5) << "rewound to the game's start";
  EXPECT_EQ(s["game"]["count"], 0);
  game.Do("wait 4");
  EXPECT_EQ(game.State()["game"]["count"], lost["game"]["count"]) << "and it plays the same again";

  game.Do("key back down");
  game.Do("key back up");
  s = game.State();
  EXPECT_FALSE(Visible(s, "viewer"));
  EXPECT_TRUE(Visible(s, "youlose")) << "back on the lose screen of the game";
}

// "Play this start": a game of the player's own from the watched game's
// start, the same network, with the two scores side by side at its end.
TEST(WatchingAGame, PlayThisStartBeginsFromTheSameNetworkAgainstItsScore) {
  testing::ScratchFolder scratch;
  GameSession game(ReturningPlayer);
  game.Play();
  const Json start = game.State()["network"]["nodes"];
  ASSERT_TRUE(game.CutOneSegment());
  game.TouchNode();
  game.Do("wait 1");
  const int theirs = game.State()["game"]["count"];
  const std::string file = scratch.File("shared.snr");
  game.Do("replay save " + file);
  game.Do("press exit2");
  game.Do("wait 0.5");

  game.Do("replay watch " + file);
  game.Do("press viewerChallenge");
  game.Do("frames 1");
  Json s = game.State();
  EXPECT_FALSE(Visible(s, "viewer"));
  EXPECT_TRUE(s["game"]["inGame"].get<bool>()) << "a game of the player's own, at once";
  EXPECT_EQ(s["network"]["nodes"], start) << "from the same start";

  game.TouchNode();
  game.Do("wait 1");
  s = game.State();
  ASSERT_TRUE(Visible(s, "youlose"));
  EXPECT_TRUE(Visible(s, "versus"));
  EXPECT_EQ(Label(s, "versus"),
            "You " + std::to_string(s["game"]["count"].get<int>()) + "   Them " + std::to_string(theirs));
  // The next game is the player's own again.
  game.Do("press restart2");
  game.Do("wait 0.5");
  game.TouchNode();
  game.Do("wait 1");
  EXPECT_FALSE(Visible(game.State(), "versus"));
}

// The menu reaches the last and the best game once there is one.
TEST(WatchingAGame, TheMenuWatchesTheLastAndTheBestGame) {
  GameSession game(ReturningPlayer);
  Json s = game.State();
  EXPECT_FALSE(Visible(s, "lastGame")) << "nothing to watch before a game";
  EXPECT_FALSE(Visible(s, "bestGame"));
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  game.TouchNode();
  game.Do("wait 1");
  const int score = game.State()["game"]["count"];
  game.Do("press exit2");
  game.Do("wait 0.5");
  s = game.State();
  ASSERT_TRUE(Visible(s, "lastGame"));
  ASSERT_TRUE(Visible(s, "bestGame"));
  for (const char* control : {"lastGame", "bestGame"}) {
    SCOPED_TRACE(control);
    game.Do(std::string("press ") + control);
    game.Do("wait 5");
    s = game.State();
    EXPECT_TRUE(Visible(s, "viewer"));
    EXPECT_EQ(s["game"]["count"], score);
    game.Do("press viewerClose");
    EXPECT_TRUE(Visible(game.State(), "menuUI")) << "back on the menu";
  }
}

}  // namespace
}  // namespace snipnet::menu_scene

#include "../automation/swipe_planner.h"
#include "automation/game_state.h"
#include "backends/headless/headless_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

// The live loop as the window runs it, on a display whose frames come at
// uneven times, with the screen turned to another shape mid-game: the game
// still steps 1/60 s at a time, inputs are queued between display frames,
// and the recording plays again to the same end.
TEST(ReplayGame, ALiveLoopWithUnevenFrameTimesPlaysAgainTheSame) {
  EngineHost live(MemoryServices(), 99);
  live.prefs().SetInt("version", 2);
  live.prefs().SetString("Teach", "false");
  live.SetScreenSize(540, 960);
  ReplayRecorder recorder(ContentFingerprint(SNIPNET_CONTENT_DIR), game_starts::kGameScene);
  live.SetInputTap(&recorder);
  RegisterScenes(live, SNIPNET_CONTENT_DIR);
  live.LoadScene(0);
  live.Frame(0);

  FixedStepClock clock;
  const double displayFrames[] = {0.004, 0.016, 0.031, 0.009, 0.050, 0.017, 0.002, 0.026};
  int displayFrame = 0;
  auto run = [&](double seconds) {
    for (double t = 0; t < seconds; ++displayFrame) {
      const double wall = displayFrames[displayFrame % 8];
      t += wall;
      for (int i = clock.Advance(wall); i > 0; --i) live.Frame(FixedStepClock::kStep);
    }
  };
  run(3.5);  // the splash, then the menu
  live.QueuePointer(PointerPhase::Down, {270, 460});  // the play button
  run(0.05);
  live.QueuePointer(PointerPhase::Up, {270, 460});
  run(0.5);
  // Swipes across segments, planned from the network as it lies, a point
  // queued per display frame.
  for (int cut = 0; cut < 3; ++cut) {
    nlohmann::json state;
    AddGameState(live, state);
    // The phone turned to another shape mid-game: the recording keeps it.
    if (cut == 1) {
      live.SetScreenSize(600, 1000);
      run(0.1);
      AddGameState(live, state);
    }
    const int w = live.camera().pixelWidth(), h = live.camera().pixelHeight();
    // A short swipe over the middle of some segment, clear of every node.
    const testing::SwipePlanner planner(state["network"], w, h);
    std::optional<testing::Swipe> swipe;
    const auto& nodes = state["network"]["nodes"];
    for (const auto& seg : state["network"]["segments"]) {
      const auto& a = nodes[seg[0].get<size_t>()]["pos"];
      const auto& b = nodes[seg[1].get<size_t>()]["pos"];
      swipe = planner.Over((a[0].get<float>() + b[0].get<float>()) / 2, (a[1].get<float>() + b[1].get<float>()) / 2);
      if (swipe) break;
    }
    if (!swipe) {
      run(0.3);
      continue;
    }
    live.QueuePointer(PointerPhase::Down, {swipe->x1, swipe->y1});
    for (int k = 1; k <= 6; ++k) {
      run(0.01);
      const float f = float(k) / 6;
      live.QueuePointer(PointerPhase::Move, {swipe->x1 + (swipe->x2 - swipe->x1) * f, swipe->y1 + (swipe->y2 - swipe->y1) * f});
    }
    live.QueuePointer(PointerPhase::Up, {swipe->x2, swipe->y2});
    run(0.6);
  }
  nlohmann::json liveState;
  AddGameState(live, liveState);
  ASSERT_EQ(live.sceneStart().mode, game_starts::kPlay) << "the game started from the play button";
  ASSERT_GT(liveState["game"]["count"].get<int>(), 0) << "the swipes cut something: " << liveState["game"].dump();

  const auto replay = recorder.Current(live);
  ASSERT_TRUE(replay);
  EngineHost watched(MemoryServices());
  RegisterScenes(watched, SNIPNET_CONTENT_DIR);
  ReplayPlayer player(*replay, game_starts::kGameScene);
  player.Begin(watched);
  while (player.Step(watched, FixedStepClock::kStep)) {
  }
  nlohmann::json watchedState;
  AddGameState(watched, watchedState);
  EXPECT_EQ(watchedState["game"]["count"], liveState["game"]["count"]);
  EXPECT_EQ(watchedState["network"]["nodes"], liveState["network"]["nodes"]);
  EXPECT_EQ(watchedState["network"]["coins"], liveState["network"]["coins"]);
}

}  // namespace
}  // namespace snipnet
