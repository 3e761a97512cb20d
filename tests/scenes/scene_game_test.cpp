// The game scene as the player meets it, through the automation interface:
// every control exists and is wired to its operation, and every screen keeps
// its controls on screen at 16:9, on a tall phone and on a 4:3 tablet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "automation/session.h"
#include "scenes/content/theme_reader.h"

namespace snipnet {
namespace {

using nlohmann::json;

struct Screen {
  int width, height;
};

// Holds one automation session for the length of a test. Each test builds its own, and ":memory:"
// is SQLite's name for a database kept in memory, so what one test stores does not reach the next.
// Tests act through Run, Press and Swipe and judge the result from the JSON of State.
class GameScene {
 public:
  // A returning player (no tutorial) unless `firstLaunch`.
  explicit GameScene(Screen screen = {1080, 1920}, bool firstLaunch = false, int money = 0)
      : session_(SessionOptions{":memory:", screen.width, screen.height, 1, ""}), screen_(screen) {
    // The preferences go in before the first command, so they are in place when the game scene
    // starts. On a first launch this whole block is skipped and the store stays as it was created,
    // which also means that `money` has no effect then.
    if (!firstLaunch) {
      PrefStore& prefs = session_.engine().prefs();
      prefs.SetInt("version", 2);
      prefs.SetString("Teach", "false");
      prefs.SetInt("Money", money);
      // Above zero, so that the sound button has something to switch off:
      // ButtonsReachTheirOperations expects 0 after one press.
      prefs.SetFloat("Sound", 0.5f);
    }
    Run("wait 2.6");  // the splash hands over to the game scene after 2 s
  }

  // A refused command marks the test as failed but does not end it, and the answer is handed back
  // either way. An answer without "ok" counts as refused, because the default is false.
  json Run(const std::string& command) {
    json answer = session_.Command(command);
    EXPECT_TRUE(answer.value("ok", false)) << command << " -> " << answer.dump();
    return answer;
  }
  json State() { return Run("state"); }
  void Press(const std::string& name) {
    Run("press " + name);
    Run("wait 0.6");  // the screens' slides and fades settle
  }
  const PrefStore& prefs() { return session_.engine().prefs(); }
  Screen screen() const { return screen_; }

  // Pixel of a layout point (layout units: 1080 across, origin at the centre, y up).
  std::pair<int, int> LayoutPixel(float x, float y) const {
    // The scale comes from the width alone and serves both axes; y is subtracted because pixels
    // count downwards. At 1080x1920 one unit is one pixel, so (-400, -500) becomes (540 - 400, 960
    // + 500) = (140, 1460). At 1536 wide a unit is about 1.42 pixels.
    const float perUnit = float(screen_.width) / 1080.0f;
    return {int(std::lround(screen_.width / 2.0f + x * perUnit)), int(std::lround(screen_.height / 2.0f - y * perUnit))};
  }
  void Swipe(std::pair<int, int> from, std::pair<int, int> to, int steps = 6) {
    Run("swipe " + std::to_string(from.first) + " " + std::to_string(from.second) + " " + std::to_string(to.first) +
        " " + std::to_string(to.second) + " " + std::to_string(steps));
  }

 private:
  // Built from the constructor's parameter, not from screen_, which is declared after it and is
  // not yet set at that point.
  AutomationSession session_;
  Screen screen_;
};

// Returns a reference into `state`, or to a shared null when the name is absent. Used on a
// temporary such as game.State() it lives to the end of that statement, so callers who keep a
// control longer copy it into a json. Reading a field of the null throws, which fails the test.
const json& Control(const json& state, const std::string& name) {
  static const json kNone;
  const json& controls = state.at("controls");
  return controls.contains(name) ? controls.at(name) : kNone;
}

// Every named control is shown (unless it need not be) and wholly inside the screen.
void ExpectOnScreen(const json& state, const std::vector<std::string>& names, const std::string& where,
                    bool mustBeShown = true) {
  const float w = state["screen"]["w"], h = state["screen"]["h"];
  for (const auto& name : names) {
    const json& c = Control(state, name);
    // ASSERT leaves this helper, not the test that called it: the names after a missing one go
    // unchecked here, and the test carries on with its next line.
    ASSERT_FALSE(c.is_null()) << where << ": no control " << name;
    if (mustBeShown) {
      EXPECT_TRUE(c["visible"].get<bool>()) << where << ": " << name << " hidden";
    }
    const float x = c["x"], y = c["y"], cw = c["w"], ch = c["h"];
    // x and y are the control's top left corner in pixels, with y growing downwards. Half a pixel
    // is allowed on each side, so a control flush with the edge does not fail on rounding.
    EXPECT_GE(x, -0.5f) << where << ": " << name << " sticks out left";
    EXPECT_GE(y, -0.5f) << where << ": " << name << " sticks out at the top";
    EXPECT_LE(x + cw, w + 0.5f) << where << ": " << name << " sticks out right";
    EXPECT_LE(y + ch, h + 0.5f) << where << ": " << name << " sticks out at the bottom";
  }
}

// The comparisons are strict, so controls that merely touch are apart: with a from 0 to 100 and b
// starting at 100, bx < ax + aw reads 100 < 100 and the answer is false.
bool Overlap(const json& a, const json& b) {
  const float ax = a["x"], ay = a["y"], aw = a["w"], ah = a["h"];
  const float bx = b["x"], by = b["y"], bw = b["w"], bh = b["h"];
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

void ExpectApart(const json& state, const std::vector<std::string>& names, const std::string& where) {
  // j starts after i, so a pair is compared once and no control with itself: seven names give 21
  // pairs.
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(Overlap(Control(state, names[i]), Control(state, names[j])))
          << where << ": " << names[i] << " overlaps " << names[j];
}

TEST(GameSceneContent, EveryControlTheGameNamesExists) {
  GameScene game;
  const json state = game.State();
  EXPECT_EQ(state["scene"], 1);
  EXPECT_EQ(state["objects"]["Canvas"], 1);
  EXPECT_EQ(state["objects"]["Graphs"], 1);
  const char* names[] = {
      "playArea", "menuUI", "play", "market", "settings", "maxTextScore", "cup", "moneyScore", "money",
      "version", "textScore2", "money2", "copy", "lockIn", "advertisement", "levelHunting", "levelNow",
      "levelFuture", "progressBar", "pauseBut", "moneyGame", "moneyScore3", "textScore", "pause", "continie",
      "exit", "restart", "prelose", "close", "youlose", "exit2", "restart2", "back2", "sound", "music", "rate",
      "authors", "hand", "left", "right", "notifications", "sliderSound", "sliderMusic",
      "sliderSoundBackGround", "sliderMusicBackGround", "author1", "author2", "author3", "back1", "colorsets",
      "buy", "sale", "buyConfirm", "money3", "moneyScore2", "activeRender", "teach", "touchRT", "circleRT",
      "startCut", "endCut"};
  for (const char* name : names) EXPECT_FALSE(Control(state, name).is_null()) << name;
  // Nine themes but eight locks: theme 0 needs none, and the lock numbers run one behind the
  // themes, so lock0 belongs to theme 1.
  for (int k = 0; k < 9; ++k) {
    EXPECT_FALSE(Control(state, "theme" + std::to_string(k)).is_null()) << k;
    EXPECT_FALSE(Control(state, "select" + std::to_string(k)).is_null()) << k;
  }
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(Control(state, "lock" + std::to_string(i)).is_null()) << i;
  for (const char* flag : {"menu.isMarket", "menu.isSettings", "levelHunt.isActive", "levelHunt.isMarket",
                           "levelHunt.isSettings", "startGame.isActive", "preLose.isActive", "teach.step"})
    EXPECT_TRUE(state["flags"].contains(flag)) << flag;
  // The start-up sequence has filled the labels through the wired fields.
  EXPECT_EQ(state["labels"]["version"].get<std::string>().rfind("v: ", 0), 0u);
  EXPECT_EQ(state["labels"]["levelFuture"], "1");
}

TEST(GameSceneContent, ButtonsReachTheirOperations) {
  // One session walks through the market, the settings and the play screen in turn. Each part
  // closes its screen before the next begins, so a new step has to go where its screen is open.
  GameScene game({1080, 1920}, false, 120);
  // The answer is dropped on purpose: reading the log here leaves the sounds of start-up behind,
  // so that sounds[0] below is the one made by pressing "market".
  game.Run("sounds");
  game.Press("market");
  json s = game.State();
  EXPECT_EQ(s["flags"]["menu.isMarket"], 1);
  EXPECT_EQ(s["flags"]["levelHunt.isMarket"], 1);
  json sounds = game.Run("sounds")["sounds"];
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0]["clip"], "butActive");
  EXPECT_EQ(sounds[0]["source"], "audioSource2");

  // A lock opens the buy panel at its price; confirming buys and applies the theme.
  const int price = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json").sales.at(0);
  // The price comes from the shipped catalogue, so it may change without touching this test as
  // long as the 120 given above still covers it.
  ASSERT_LE(price, 120) << "the game was given enough for the first theme";
  game.Press("lock0");
  s = game.State();
  EXPECT_TRUE(Control(s, "buy")["visible"].get<bool>());
  EXPECT_EQ(s["labels"]["sale"], std::to_string(price));
  EXPECT_EQ(s["market"]["selectLock"], 1);
  game.Press("buyConfirm");
  s = game.State();
  EXPECT_EQ(s["theme"]["activeID"], 1);
  EXPECT_EQ(s["game"]["countMoney"], 120 - price);
  EXPECT_EQ(s["labels"]["moneyScore2"], std::to_string(120 - price));
  EXPECT_FALSE(Control(s, "lock0")["visible"].get<bool>());
  // Owned themes apply on a press.
  game.Press("theme0");
  EXPECT_EQ(game.State()["theme"]["activeID"], 0);
  game.Press("theme1");
  EXPECT_EQ(game.State()["theme"]["activeID"], 1);
  game.Press("back1");
  EXPECT_EQ(game.State()["flags"]["menu.isMarket"], 0);

  // Settings: hand, reminders and credits pages.
  game.Press("settings");
  EXPECT_EQ(game.State()["flags"]["menu.isSettings"], 1);
  // Compared with its own earlier value, so the check holds whichever hand is the default.
  const std::string hand = game.prefs().GetString("Hand");
  game.Press("hand");
  EXPECT_NE(game.prefs().GetString("Hand"), hand);
  game.Press("notifications");
  EXPECT_EQ(game.prefs().GetString("Notifications"), "on");
  game.Press("authors");
  s = game.State();
  EXPECT_FALSE(Control(s, "author1")["visible"].get<bool>());
  EXPECT_TRUE(Control(s, "author2")["visible"].get<bool>());
  game.Press("sound");
  EXPECT_EQ(game.prefs().GetFloat("Sound"), 0.0f) << "the sound button switches effects off";
  // Dragging the music slider to its right end stores full music.
  const json slider = Control(game.State(), "sliderMusic");
  const int y = int(slider["y"].get<float>() + slider["h"].get<float>() / 2);
  // The drag starts 10 pixels inside the left end and stops 20 pixels past the right one.
  // Overshooting makes the value reach its maximum exactly, where stopping near the end could
  // leave it just short of 1.
  const int x0 = int(slider["x"].get<float>() + 10), x1 = int(slider["x"].get<float>() + slider["w"].get<float>() + 20);
  game.Run("down " + std::to_string(x0) + " " + std::to_string(y));
  game.Run("move " + std::to_string(x1) + " " + std::to_string(y));
  game.Run("up " + std::to_string(x1) + " " + std::to_string(y));
  EXPECT_FLOAT_EQ(game.prefs().GetFloat("Music"), 1.0f);
  game.Press("back2");
  EXPECT_EQ(game.State()["flags"]["menu.isSettings"], 0);

  // Play, pause, resume.
  game.Press("play");
  s = game.State();
  EXPECT_TRUE(s["game"]["inGame"].get<bool>());
  game.Press("pauseBut");
  s = game.State();
  EXPECT_EQ(s["timeScale"], 0);
  EXPECT_TRUE(Control(s, "pause")["visible"].get<bool>());
  game.Press("continie");
  EXPECT_EQ(game.State()["timeScale"], 1);
}

TEST(GameSceneContent, TouchingTheFieldStartsAGameAndSwipes) {
  GameScene game;
  // At this size a is pixel (140, 1460) and b is 20 pixels above it. The second move goes to 40
  // pixels below a, so the pointer travels 20 up and then 60 down.
  const auto a = game.LayoutPixel(-400, -500), b = game.LayoutPixel(-400, -480);
  // Sends a single phase with no wait after it, so the state can be read between the press, the
  // moves and the release.
  auto pointer = [&](const std::string& phase, std::pair<int, int> at) {
    game.Run(phase + " " + std::to_string(at.first) + " " + std::to_string(at.second));
  };
  // A press on the field from the menu starts a game, in a scene of its own
  // loaded at the end of that frame and started with the next. The touch
  // that started it draws no swipe, to its release.
  pointer("down", a);
  EXPECT_FALSE(game.State()["game"]["inGame"].get<bool>()) << "the game's scene is not started yet";
  game.Run("frames 1");
  json s = game.State();
  EXPECT_TRUE(s["game"]["inGame"].get<bool>());
  EXPECT_TRUE(s["cut"]["isGame"].get<bool>());
  EXPECT_FALSE(Control(s, "menuUI")["visible"].get<bool>());
  EXPECT_FALSE(Control(s, "startCut")["visible"].get<bool>());
  pointer("move", b);
  pointer("move", {a.first, a.second + 40});
  // The moves are the same as those of the next touch, which does show endCut. The difference lies
  // in the touch that started the game, not in the distance covered.
  EXPECT_FALSE(Control(game.State(), "endCut")["visible"].get<bool>());
  pointer("up", {a.first, a.second + 40});

  // The next touch on the field draws the swipe.
  pointer("down", a);
  EXPECT_TRUE(Control(game.State(), "startCut")["visible"].get<bool>());
  pointer("move", b);
  pointer("move", {a.first, a.second + 40});
  EXPECT_TRUE(Control(game.State(), "endCut")["visible"].get<bool>());
  pointer("up", {a.first, a.second + 40});
  EXPECT_FALSE(Control(game.State(), "startCut")["visible"].get<bool>());
}

TEST(GameSceneContent, TheTutorialShowsWhereToPressAndWhereToLetGo) {
  GameScene game({1080, 1920}, /*firstLaunch=*/true);
  auto pointerAt = [&](float x, float y) {
    game.Run("wait 0.8");  // the hint travels to its next place
    // The hint is judged by the centre of circleRT, within 2 pixels of the layout point. The
    // control is copied because the state it comes from is a temporary.
    const json c = Control(game.State(), "circleRT");
    const auto p = game.LayoutPixel(x, y);
    EXPECT_NEAR(c["x"].get<float>() + c["w"].get<float>() / 2, p.first, 2) << x << "," << y;
    EXPECT_NEAR(c["y"].get<float>() + c["h"].get<float>() / 2, p.second, 2) << x << "," << y;
  };
  EXPECT_TRUE(Control(game.State(), "teach")["visible"].get<bool>());
  pointerAt(-300, 0);
  const auto left = game.LayoutPixel(-300, 0), right = game.LayoutPixel(300, 0);
  game.Run("down " + std::to_string(left.first) + " " + std::to_string(left.second));
  pointerAt(300, 0);
  // Here a layout unit is a pixel, so the drag runs from x 240 over the middle at 540 to 840. It
  // stays down while the hint is checked at its new place, and is released after that.
  game.Run("move " + std::to_string(left.first + 300) + " " + std::to_string(left.second));
  game.Run("move " + std::to_string(right.first) + " " + std::to_string(right.second));
  game.Run("up " + std::to_string(right.first) + " " + std::to_string(right.second));
  EXPECT_EQ(game.State()["flags"]["teach.step"], 3);
  pointerAt(0, 300);
  game.Swipe(game.LayoutPixel(0, 300), game.LayoutPixel(0, -300));
  game.Run("wait 0.5");
  const json s = game.State();
  EXPECT_FALSE(Control(s, "teach")["visible"].get<bool>());
  // The finished tutorial stores the same value that GameScene writes for a returning player.
  EXPECT_EQ(game.prefs().GetString("Teach"), "false");
}

class ScreensOnScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreensOnScreen, EveryScreenKeepsItsControlsInside) {
  // The 5 coins would not pay for a theme priced at 1200, but the buy panel is opened here and not
  // confirmed.
  GameScene game(GetParam(), false, 5);
  const std::string at = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);

  json s = game.State();
  const std::vector<std::string> menu{"play", "market", "settings", "cup", "maxTextScore", "money", "moneyScore",
                                      "textScore2", "money2", "copy", "version", "levelHunting", "levelNow",
                                      "levelFuture", "progressBar"};
  ExpectOnScreen(s, menu, at + " menu");
  ExpectApart(s, {"play", "market", "settings", "textScore2", "money2", "levelHunting", "copy"}, at + " menu");

  game.Press("market");
  s = game.State();
  ExpectOnScreen(s, {"lockIn", "activeRender", "colorsets", "back1", "money3", "moneyScore2", "theme0"}, at + " market");
  ExpectApart(s, {"lockIn", "colorsets", "back1", "money3"}, at + " market");
  // Every shown theme lies inside the list frame, and a drag up brings the last one in.
  const json frame = Control(s, "colorsets");
  // Looks at top and bottom alone, with a pixel of slack. `frame` is a copy, so it stays valid
  // when `s` is replaced further down.
  auto insideFrame = [&](const json& state, const std::string& name) {
    const json c = Control(state, name);
    return c["y"].get<float>() >= frame["y"].get<float>() - 1 &&
           c["y"].get<float>() + c["h"].get<float>() <= frame["y"].get<float>() + frame["h"].get<float>() + 1;
  };
  for (int k = 0; k < 9; ++k) {
    const std::string slot = "slot" + std::to_string(k);
    if (Control(s, slot)["visible"].get<bool>()) {
      EXPECT_TRUE(insideFrame(s, slot)) << at << " " << slot;
    }
  }
  const int fx = int(frame["x"].get<float>() + frame["w"].get<float>() / 2);
  const int fy = int(frame["y"].get<float>() + frame["h"].get<float>());
  // Drags from 20 pixels above the frame's bottom to 20 below its top, three times at most. The
  // state is read anew before each drag, so a screen that already shows slot8 is not dragged at
  // all.
  for (int i = 0; i < 3 && !Control(game.State(), "slot8")["visible"].get<bool>(); ++i) {
    game.Run("swipe " + std::to_string(fx) + " " + std::to_string(fy - 20) + " " + std::to_string(fx) + " " +
             std::to_string(int(frame["y"].get<float>()) + 20) + " 8");
  }
  s = game.State();
  EXPECT_TRUE(Control(s, "slot8")["visible"].get<bool>()) << at << ": the list scrolls to its last theme";
  EXPECT_TRUE(insideFrame(s, "slot8")) << at;
  game.Press("lock7");
  ExpectOnScreen(game.State(), {"buy", "sale", "buyConfirm"}, at + " buy panel");
  game.Press("back1");

  game.Press("settings");
  s = game.State();
  const std::vector<std::string> settings{"sound", "music", "hand", "notifications", "sliderSound", "sliderMusic",
                                          "back2", "rate", "authors", "author1"};
  ExpectOnScreen(s, settings, at + " settings");
  ExpectApart(s, {"sound", "music", "hand", "notifications", "author1", "back2"}, at + " settings");
  game.Press("back2");

  game.Press("play");
  s = game.State();
  ExpectOnScreen(s, {"pauseBut", "textScore", "moneyGame", "moneyScore3"}, at + " game");
  game.Press("pauseBut");
  ExpectOnScreen(game.State(), {"continie", "exit", "restart"}, at + " pause");
  game.Press("continie");

  // Lose: swipe through a node.
  for (int attempt = 0; attempt < 5 && !Control(game.State(), "youlose")["visible"].get<bool>(); ++attempt) {
    // The nodes drift, so the position is read again for each attempt; a swipe that misses is
    // followed by another, up to five.
    const json node = game.State()["network"]["nodes"][0]["pos"];
    // The camera shows 10 world units from top to bottom, so a unit is 192 pixels at 1920 high. A
    // node at (-0.8, 0.8) then lies at pixel (386, 806) on a 1080x1920 screen.
    const float ppu = GetParam().height / 10.0f;
    const int px = int(GetParam().width / 2.0f + node[0].get<float>() * ppu);
    const int py = int(GetParam().height / 2.0f - node[1].get<float>() * ppu);
    game.Run("swipe " + std::to_string(std::max(1, px - 120)) + " " + std::to_string(py) + " " +
             std::to_string(std::min(GetParam().width - 1, px + 120)) + " " + std::to_string(py) + " 2");
    game.Run("wait 0.3");
  }
  s = game.State();
  ExpectOnScreen(s, {"youloseTitle", "exit2", "restart2", "textScore"}, at + " lose");
  // Nothing in the game opens the continue offer yet; its controls still fit.
  ExpectOnScreen(s, {"preloseTitle", "continueAd", "close"}, at + " continue offer", /*mustBeShown=*/false);
  game.Press("restart2");
  game.Run("wait 0.5");
  EXPECT_FALSE(Control(game.State(), "youlose")["visible"].get<bool>()) << at;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensOnScreen,
                         ::testing::Values(Screen{1080, 1920}, Screen{1080, 2340}, Screen{1536, 2048}),
                         [](const auto& screen) {
                           // The size becomes part of the test's name, such as 1080x1920.
                           // GoogleTest wants these names unique and made of letters, digits and
                           // underscores, so two entries of the same size would clash.
                           return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
}  // namespace snipnet
