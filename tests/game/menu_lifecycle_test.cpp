// A game's lifecycle in the real scene: start, pause and resume, the lose
// screen, leaving and restarting (each a fresh load of the game scene) with
// the "AllGames" corrections, the first game after the tutorial, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetFloat("Sound", 0.5f);
  p.SetInt("Day", Today());
}

bool Contains(const std::vector<std::string>& sounds, const std::string& sound) {
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// A segment clear enough of every node to cut; a fresh network may start
// bunched up and needs a moment to drift apart.
bool CutOneSegmentSoon(GameSession& game) {
  for (int tries = 0; tries < 20; ++tries) {
    if (game.CutOneSegment()) return true;
    game.Do("wait 0.2");
  }
  return false;
}

TEST(MenuLifecycle, PlayPauseAndResume) {
  GameSession game(ReturningPlayer);
  game.Play();
  Json s = game.State();
  EXPECT_TRUE(s["game"]["inGame"]);
  EXPECT_TRUE(s["cut"]["isGame"]);
  EXPECT_FALSE(Visible(s, "menuUI"));
  EXPECT_TRUE(Visible(s, "pauseBut"));
  EXPECT_TRUE(Visible(s, "textScore"));
  EXPECT_TRUE(Visible(s, "moneyGame"));
  EXPECT_EQ(s["flags"]["levelHunt.isActive"], 0);
  EXPECT_TRUE(game.Sounds().empty()) << "the play button plays no click";

  game.Do("press pauseBut");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 0.0);
  EXPECT_TRUE(Visible(s, "pause"));
  EXPECT_FALSE(Visible(s, "pauseBut"));
  EXPECT_TRUE(s["game"]["lockIsGame"]);
  const double gameTime = s["gameTime"];
  game.Do("wait 1");
  EXPECT_EQ(game.State()["gameTime"], gameTime) << "game time stands still while paused";

  game.Do("press continie");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 1.0);
  EXPECT_FALSE(Visible(s, "pause"));
  EXPECT_TRUE(Visible(s, "pauseBut"));
  EXPECT_FALSE(s["game"]["lockIsGame"]);
  EXPECT_EQ(game.Sounds(), (std::vector<std::string>{"audioSource2:butActive", "audioSource2:butActive"}));
}

TEST(MenuLifecycle, ATouchEndsANormalGameOnTheLoseScreen) {
  GameSession game([](PrefStore& p) {
    ReturningPlayer(p);
    p.SetInt("MaxScore", 0);
  });
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  game.Sounds();
  game.TouchNode();
  const Json s = game.State();
  EXPECT_TRUE(Visible(s, "youlose"));
  EXPECT_FALSE(Visible(s, "pauseBut"));
  EXPECT_EQ(s["timeScale"], 0.0);
  EXPECT_FALSE(s["game"]["inGame"]);
  EXPECT_FALSE(s["game"]["oneTimeGame"]);
  EXPECT_TRUE(s["game"]["oneTimeGame2"]);
  EXPECT_TRUE(Contains(game.Sounds(), "audioSource:errorEndGame"));
  const int score = s["game"]["count"];
  EXPECT_GE(score, 1);
  EXPECT_EQ(IntPref(game.Prefs(), "MaxScore"), score) << "a better score is the record";
  EXPECT_EQ(Label(s, "maxTextScore"), std::to_string(score));
}

// Leave to notify is asked for at calm moments only: a counted game that has
// just ended, the reminders switch turned on; never during a game's swipes.
TEST(MenuLifecycle, AsksToNotifyAfterACountedGameAndAtTheRemindersSwitch) {
  GameSession game([](PrefStore& p) {
    ReturningPlayer(p);
    p.SetString("Notifications", "on");
  });
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  ASSERT_TRUE(game.CutOneSegment());
  EXPECT_EQ(game.NotifyAsks(), 0) << "not while the player swipes";
  game.TouchNode();
  ASSERT_TRUE(Visible(game.State(), "youlose"));
  EXPECT_EQ(game.NotifyAsks(), 1);

  game.Do("press restart2");
  game.Do("wait 1");
  game.TouchNode();  // a game without a cut does not count
  ASSERT_TRUE(Visible(game.State(), "youlose"));
  EXPECT_EQ(game.NotifyAsks(), 1);

  game.Do("press exit2");
  game.Do("wait 1");
  game.Do("press settings");
  game.Do("wait 1");
  game.Do("press notifications");  // off
  EXPECT_EQ(game.NotifyAsks(), 1);
  game.Do("press notifications");  // on again
  EXPECT_EQ(game.NotifyAsks(), 2);
}

// A cut lifts the music, which then calms down slowly: a scene loaded afresh
// starts it from calm again.
float MusicActivity(const Json& state) { return state["music"]["activity"].get<float>(); }

// One scored game, left in each of the four ways: each loads the game scene
// afresh behind the transition.
TEST(MenuLifecycle, LeavingAGameRebuildsItAndCorrectsTheGameCount) {
  struct Case {
    const char* name;
    bool touch;           // end on the lose screen first
    const char* control;  // then press this
    bool newGame;         // the control starts a new game
    int wantAllGames;
  } cases[] = {
      {"exit from the pause screen", false, "exit", false, 1},
      {"restart from the pause screen", false, "restart", true, 1},
      {"exit from the lose screen", true, "exit2", false, 1},
      {"restart from the lose screen takes the game back", true, "restart2", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession game(ReturningPlayer);
    game.Play();
    ASSERT_TRUE(game.CutOneSegment());
    EXPECT_EQ(IntPref(game.Prefs(), "AllGames"), 1) << "the first scoring cut counts a game";
    if (c.touch) {
      game.TouchNode();
      ASSERT_TRUE(Visible(game.State(), "youlose"));
    } else {
      game.Do("press pauseBut");
    }
    ASSERT_GT(MusicActivity(game.State()), 0.1f) << "the cut has lifted the music";
    game.Do(std::string("press ") + c.control);
    EXPECT_EQ(game.State()["flags"]["startGame.isActive"], 1) << "the transition covers the scene load";
    game.Do("wait 0.3");  // the load 0.2 s after the press, and the new scene's first frames
    const Json s = game.State();
    EXPECT_EQ(IntPref(game.Prefs(), "AllGames"), c.wantAllGames);
    EXPECT_EQ(s["flags"]["startGame.isActive"], 0);
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["game"]["count"], 0);
    EXPECT_EQ(Label(s, "textScore"), "0");
    EXPECT_FALSE(Visible(s, "youlose"));
    EXPECT_FALSE(Visible(s, "pause"));
    EXPECT_EQ(MusicActivity(s), 0.0f) << "a fresh scene, not the old one rebuilt";
    EXPECT_EQ(s["network"]["segments"].size(), 5u) << "a fresh network from the template";
    EXPECT_EQ(s["objects"]["Graphs"], 1);
    EXPECT_EQ(s["cut"]["isGame"], c.newGame);
    EXPECT_EQ(Visible(s, "menuUI"), !c.newGame);
    EXPECT_EQ(Visible(s, "pauseBut"), c.newGame);
    if (c.newGame) {
      // Every game, played in a scene of its own, counts itself once at its
      // first scoring cut, however the game before it ended.
      EXPECT_TRUE(s["game"]["oneTimeGame2"].get<bool>());
      ASSERT_TRUE(CutOneSegmentSoon(game));
      EXPECT_EQ(IntPref(game.Prefs(), "AllGames"), c.wantAllGames + 1);
    }
  }
}

TEST(MenuLifecycle, ALeftGameNeverRaisesTheRecord) {
  GameSession game(ReturningPlayer);
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  game.Do("press pauseBut");
  game.Do("press exit");
  game.Do("wait 0.3");
  EXPECT_EQ(IntPref(game.Prefs(), "MaxScore"), 0);
}

TEST(MenuLifecycle, BackKeyHeldPausesThenExitsThenQuits) {
  GameSession game(ReturningPlayer);
  game.Play();
  game.Do("key back down");
  Json s = game.State();
  const double paused = s["realTime"];
  EXPECT_TRUE(Visible(s, "pause"));
  EXPECT_EQ(s["timeScale"], 0.0);
  game.Do("wait 0.45");
  EXPECT_TRUE(game.State()["cut"]["isGame"]) << "one action per half second";
  game.Do("wait 0.1");  // the key acts again: exit, the menu's scene loaded 0.2 s later
  game.Do("wait 0.25");
  s = game.State();
  EXPECT_FALSE(s["cut"]["isGame"]);
  EXPECT_TRUE(Visible(s, "menuUI"));
  EXPECT_FALSE(game.quitRequested()) << "the key held across the scene load waits its half second";
  // Its third action, half a second after the exit, quits from the menu.
  for (int frame = 0; frame < 60 && !game.quitRequested(); ++frame) game.Do("frames 1");
  EXPECT_TRUE(game.quitRequested()) << "on the menu the back key quits";
  const double quit = game.State()["realTime"];
  EXPECT_GE(quit - paused, 1.0 - 1e-6) << "one action per half second: pause, exit, quit";
}

TEST(MenuLifecycle, BackKeyOnTheLoseScreenPausesOverItAndResumeRestoresTheNode) {
  GameSession game(ReturningPlayer);
  game.Play();
  game.TouchNode();
  Json s = game.State();
  ASSERT_TRUE(Visible(s, "youlose"));
  bool enlarged = false;
  for (const Json& n : s["network"]["nodes"]) enlarged = enlarged || n["scale"][0] == 2.0;
  EXPECT_TRUE(enlarged);
  game.Do("key back down");
  game.Do("key back up");
  s = game.State();
  EXPECT_TRUE(Visible(s, "pause"));
  EXPECT_TRUE(Visible(s, "youlose"));
  game.Do("press continie");
  game.Do("wait 0.1");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 1.0);
  EXPECT_TRUE(Visible(s, "youlose"));
  EXPECT_TRUE(s["game"]["oneTimeGame"]);
  for (const Json& n : s["network"]["nodes"]) EXPECT_EQ(n["scale"][0], 1.0);
}

TEST(MenuLifecycle, ACutScoresGainsExperienceAndCountsTheGameOnce) {
  GameSession game([](PrefStore& p) {
    ReturningPlayer(p);
    p.SetInt("Experience", 9);
    p.SetInt("Level", 0);
  });
  game.Play();
  game.Sounds();
  ASSERT_TRUE(game.CutOneSegment());
  Json s = game.State();
  const int score = s["game"]["count"];
  EXPECT_EQ(Label(s, "textScore"), std::to_string(score));
  EXPECT_EQ(s["cut"]["count"], score);
  const float music = s["music"]["activity"];
  EXPECT_GT(music, 0.4f) << "one lift of 0.5 per cut, less the decay since";
  EXPECT_LE(music, 0.5f);
  Json prefs = game.Prefs();
  EXPECT_EQ(IntPref(prefs, "Experience"), 9 + score);
  EXPECT_EQ(IntPref(prefs, "Level"), 1);
  EXPECT_EQ(IntPref(prefs, "AllGames"), 1);
  EXPECT_EQ(Label(s, "levelNow"), "1");
  EXPECT_EQ(Label(s, "levelFuture"), "2");
  const std::vector<std::string> sounds = game.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audioSource:cutSound"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "audioSource3:newLevel"), 1);

  ASSERT_TRUE(game.CutOneSegment());
  prefs = game.Prefs();
  EXPECT_EQ(IntPref(prefs, "AllGames"), 1) << "later cuts of the same game count nothing";
  EXPECT_EQ(IntPref(prefs, "Experience"), 9 + game.State()["game"]["count"].get<int>());
}

// Restarting from the lose screen takes back only a game that counted
// itself: games lost without a cut leave the count (and the experience per
// game worked out from it) where it was, however many there are.
TEST(MenuLifecycle, RestartsAfterGamesWithoutACutNeverTakeTheCountBelowWhatWasCounted) {
  struct Phase {
    const char* name;
    int rounds;
    bool cut;             // each game cuts once before its loss
    const char* control;  // pressed on the lose screen
    int wantAllGames;     // after the phase
  };
  const Phase phases[] = {
      {"fresh count, no cut, again", 500, false, "restart2", 0},
      {"one counted game, left to the menu", 1, true, "exit2", 1},
      {"no cut, again", 50, false, "restart2", 1},
      {"a counted game, then again, takes itself back", 1, true, "restart2", 1},
      {"no cut, again, after the take-back", 50, false, "restart2", 1},
  };
  GameSession game(ReturningPlayer);
  game.Play();
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    for (int round = 0; round < phase.rounds; ++round) {
      if (!game.State()["cut"]["isGame"].get<bool>()) game.Play();
      if (phase.cut) {
        ASSERT_TRUE(CutOneSegmentSoon(game));
      }
      game.TouchNode();
      ASSERT_TRUE(Visible(game.State(), "youlose")) << "round " << round;
      game.Do(std::string("press ") + phase.control);
      game.Do("wait 0.8");  // the scene load, and the transition's fade that covers the field
      const Json prefs = game.Prefs();
      ASSERT_GE(IntPref(prefs, "AllGames"), 0) << "round " << round;
      ASSERT_GE(FloatPref(prefs, "MiddleScoreInGame"), 0.0f) << "round " << round;
    }
    EXPECT_EQ(IntPref(game.Prefs(), "AllGames"), phase.wantAllGames);
  }
}

TEST(MenuLifecycle, AGameOnADamagedStoreUsesItsValuesAsTheyRead) {
  GameSession game([](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "false");
    p.SetInt("Money", -1);
    p.SetString("Experience", "many");  // wrong type: reads 0
    p.SetFloat("Level", 1.5f);          // wrong type: reads 0
    p.SetString("AllGames", "none");
  });
  EXPECT_EQ(Label(game.State(), "moneyScore"), "0");  // no negative money can be reached
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  const int score = game.State()["game"]["count"];
  Json prefs = game.Prefs();
  EXPECT_EQ(prefs["Experience"]["type"], "int");
  EXPECT_EQ(IntPref(prefs, "Experience"), score);
  EXPECT_EQ(IntPref(prefs, "AllGames"), 1);
  game.TouchNode();
  game.Do("press restart2");
  game.Do("wait 0.3");  // a fresh scene, which reads the damaged store again
  const Json s = game.State();
  EXPECT_EQ(Label(s, "moneyScore3"), "0");
  EXPECT_EQ(s["game"]["countMoney"], 0);
  EXPECT_TRUE(s["cut"]["isGame"]);
  prefs = game.Prefs();
  EXPECT_EQ(IntPref(prefs, "AllGames"), 0);
  EXPECT_EQ(IntPref(prefs, "MaxScore"), score);
}

// Layout point to pixel on the 1080 x 1920 screen: one layout unit per pixel.
std::string Swipe(int x1, int y1, int x2, int y2) {
  return "swipe " + std::to_string(540 + x1) + " " + std::to_string(960 - y1) + " " +
         std::to_string(540 + x2) + " " + std::to_string(960 - y2);
}

void PlayTutorial(GameSession& game) {
  game.Do("wait 1.5");  // the start transition covers the screen until then
  game.Do(Swipe(-300, 0, 300, 0));
  game.Do("wait 0.3");
  game.Do(Swipe(0, 300, 0, -300));
  game.Do("wait 0.4");
}

std::function<void(PrefStore&)> FreshInstallWithExperience(int experience) {
  return [experience](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "true");
    p.SetInt("Experience", experience);
  };
}

TEST(MenuLifecycle, TheFirstGameAfterTheTutorialRunsWithoutHudAndEndsOnGraduation) {
  GameSession game(FreshInstallWithExperience(8));
  PlayTutorial(game);
  Json s = game.State();
  ASSERT_FALSE(s["teach"]["active"]);
  EXPECT_EQ(StringPref(game.Prefs(), "Teach"), "false");
  EXPECT_EQ(StringPref(game.Prefs(), "FirstGame"), "true");
  EXPECT_EQ(s["timeScale"], 1.0);
  EXPECT_TRUE(s["cut"]["isGame"]);
  EXPECT_FALSE(Visible(s, "pauseBut"));
  EXPECT_FALSE(Visible(s, "textScore"));
  EXPECT_FALSE(Visible(s, "moneyGame"));
  EXPECT_FALSE(Visible(s, "menuUI"));

  game.TouchNode();
  s = game.State();
  EXPECT_FALSE(Visible(s, "youlose")) << "the first game has no lose screen";
  EXPECT_FALSE(Visible(s, "pause")) << "graduation reloads rather than pausing";
  EXPECT_EQ(StringPref(game.Prefs(), "FirstGame"), "false");
  EXPECT_EQ(s["flags"]["startGame.isActive"], 1);
  game.Do("wait 0.25");
  EXPECT_EQ(game.State()["scene"], 0) << "through the splash scene";
  game.Do("wait 2.1");
  s = game.State();
  EXPECT_EQ(s["scene"], 1);
  EXPECT_TRUE(Visible(s, "menuUI"));
  EXPECT_TRUE(Visible(s, "levelHunting"));
  EXPECT_FALSE(s["game"]["forTeach"]);
  EXPECT_FALSE(s["cut"]["isGame"]);
}

// The stored values of a `prefs` answer, key -> value.
Json StoredValues(const Json& prefs) {
  Json values = Json::object();
  for (const auto& [key, entry] : prefs.items()) values[key] = entry["value"];
  return values;
}

// Below eight experience a touch in the first game freezes it on the touched
// node. Without a pause button on screen, a player with no back key would be
// stuck there, so the pause screen opens at once; each of its controls then
// leaves the store exactly as the back key's pause screen would.
TEST(MenuLifecycle, AFrozenFirstGameOpensThePauseScreen) {
  struct Case {
    const char* control;
    bool playing;            // the first game goes on, else the game scene is loaded afresh
    bool endsTheFirstGame;   // the next start-up rewrites "FirstGame" from "Teach"
  } cases[] = {
      {"continie", true, false},
      {"exit", false, true},
      {"restart", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    GameSession game(FreshInstallWithExperience(0));
    PlayTutorial(game);
    ASSERT_TRUE(game.CutOneSegment());
    const Json before = game.Prefs();
    ASSERT_LE(IntPref(before, "Experience"), 7);
    ASSERT_FALSE(Visible(game.State(), "pauseBut")) << "the first game has no pause button";
    game.Sounds();

    game.TouchNode();
    Json s = game.State();
    EXPECT_EQ(s["timeScale"], 0.0) << "the game stays frozen";
    EXPECT_FALSE(s["game"]["oneTimeGame"]) << "the touched node stays marked";
    EXPECT_TRUE(Visible(s, "pause"));
    EXPECT_TRUE(Visible(s, "continie"));
    EXPECT_TRUE(Visible(s, "exit"));
    EXPECT_TRUE(Visible(s, "restart"));
    EXPECT_FALSE(Visible(s, "pauseBut"));
    EXPECT_FALSE(Visible(s, "youlose"));
    EXPECT_TRUE(s["game"]["lockIsGame"]);
    EXPECT_EQ(game.Sounds(), std::vector<std::string>{"audioSource2:butActive"})
        << "the pause screen opens as the back key opens it";
    EXPECT_EQ(StoredValues(game.Prefs()), StoredValues(before)) << "nothing is stored by the touch";

    game.Do(std::string("press ") + c.control);
    game.Do("wait 0.3");
    s = game.State();
    EXPECT_FALSE(Visible(s, "pause"));
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_TRUE(s["game"]["oneTimeGame"]) << "the touched node is restored";
    EXPECT_EQ(Visible(s, "menuUI"), c.control == std::string("exit"));
    EXPECT_EQ(s["cut"]["isGame"], c.control != std::string("exit"));
    Json expected = StoredValues(before);
    if (c.endsTheFirstGame) {
      // The game abandoned with its touch unrestored is taken back from
      // "AllGames" as it is left; the start-up of the scene loaded next ends
      // the first game and writes the average over the games that remain.
      const int games = IntPref(before, "AllGames") - 1;
      expected["FirstGame"] = "false";
      expected["MiddleScoreInGame"] = games == 0 ? 0.0f : float(IntPref(before, "Experience")) / float(games);
      expected["AllGames"] = games;
    }
    EXPECT_EQ(StoredValues(game.Prefs()), expected);
    if (c.playing) {
      // The restored node may still lie close to every segment: the network
      // drifts on, and a clear cut comes up soon.
      EXPECT_TRUE(CutOneSegmentSoon(game)) << "the first game goes on";
    }
  }
}

}  // namespace
}  // namespace snipnet::menu_scene
