// The feel of a cut in the real scene: every node a cut creates flashes in the
// theme's colour and the score label pops. They are drawn effects, read here
// through `effects` (what the game asked the renderer for); nothing the game
// keeps, shows or stores may change because of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/content/theme_reader.h"
#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

struct Point {
  float x, y;
};

Point NodeAt(const Json& state, size_t i) {
  const Json& p = state["network"]["nodes"].at(i)["pos"];
  return {p[0].get<float>(), p[1].get<float>()};
}

float Side(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool Crosses(Point a, Point b, Point c, Point d) {
  return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

float DistanceToSegment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A swipe command crossing exactly `segments` segments and passing well clear
// of every node, or none when the network offers none just now.
std::optional<std::string> SwipeCutting(const Json& state, int segments, std::mt19937& rng) {
  const float w = state["screen"]["w"], h = state["screen"]["h"], ppu = h / 10;
  const float halfWidth = 5 * w / h;
  std::uniform_real_distribution<float> ux(-halfWidth + 0.4f, halfWidth - 0.4f), uy(-3.5f, 3.5f);
  const size_t nodes = state["network"]["nodes"].size();
  for (int attempt = 0; attempt < 4000; ++attempt) {
    const Point a{ux(rng), uy(rng)}, b{ux(rng), uy(rng)};
    if (std::hypot(b.x - a.x, b.y - a.y) > 4) continue;
    bool clear = true;
    for (size_t i = 0; i < nodes && clear; ++i) clear = DistanceToSegment(NodeAt(state, i), a, b) > 0.7f;
    if (!clear) continue;
    int crossed = 0;
    for (const Json& pair : state["network"]["segments"])
      crossed += Crosses(a, b, NodeAt(state, pair[0].get<size_t>()), NodeAt(state, pair[1].get<size_t>()));
    if (crossed != segments) continue;
    std::ostringstream cmd;
    cmd << "swipe " << w / 2 + a.x * ppu << ' ' << h / 2 - a.y * ppu << ' ' << w / 2 + b.x * ppu << ' '
        << h / 2 - b.y * ppu << " 2";
    return cmd.str();
  }
  return std::nullopt;
}

std::function<void(PrefStore&)> ReturningPlayerWithTheme(int theme) {
  return [theme](PrefStore& p) {
    p.SetInt("version", 2);
    p.SetString("Teach", "false");
    p.SetInt("Day", Today());
    p.SetInt("ColorSelectTheme", theme);
  };
}

// Plays until a swipe across exactly `segments` segments is found and made;
// returns the `state` from just before it.
Json SwipeAcross(GameSession& game, int segments) {
  std::mt19937 rng(7);
  for (int tries = 0; tries < 40; ++tries) {
    const Json before = game.State();
    if (const auto swipe = SwipeCutting(before, segments, rng)) {
      game.Do(*swipe);
      return before;
    }
    game.Do("wait 0.1");  // the drift opens another way
  }
  ADD_FAILURE() << "no clear swipe across " << segments << " segments";
  return game.State();
}

// Steps frame by frame until the cut asks for its effects, and returns them;
// the nodes it made have not moved yet in that frame.
Json EffectsOfTheCut(GameSession& game) {
  for (int frame = 0; frame < 60; ++frame) {
    game.Do("frames 1");
    const Json effects = game.Do("effects")["effects"];
    if (!effects.empty()) return effects;
  }
  ADD_FAILURE() << "the cut asked for no effect";
  return Json::array();
}

TEST(CutFeedback, EveryNewNodeFlashesInTheThemeColourAndTheScorePops) {
  const ThemeCatalog themes = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json");
  for (const int theme : {0, 3}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    GameSession game(ReturningPlayerWithTheme(theme));
    game.Play();
    game.Do("wait 0.6");  // past the start transition
    game.Do("effects");

    const Json before = SwipeAcross(game, 3);
    const Json effects = EffectsOfTheCut(game);
    const Json after = game.State();
    ASSERT_EQ(after["game"]["count"], before["game"]["count"].get<int>() + 3);
    const size_t oldNodes = before["network"]["nodes"].size();
    ASSERT_EQ(after["network"]["nodes"].size(), oldNodes + 3);

    std::vector<Json> rings, pops;
    for (const Json& e : effects) (e["kind"] == "ring" ? rings : pops).push_back(e);
    ASSERT_EQ(rings.size(), 3u) << effects.dump();
    const Color expected = themes.colors.at(size_t(theme)).colorCutLine;
    for (size_t i = 0; i < rings.size(); ++i) {
      const Json& ring = rings[i];
      const Json& node = after["network"]["nodes"][oldNodes + i]["pos"];
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(ring["position"][axis].get<float>(), node[axis].get<float>(), 1e-5) << "ring " << i;
      const float rgba[] = {expected.r, expected.g, expected.b, expected.a};
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(ring["color"][c].get<float>(), rgba[c], 1e-6) << "ring " << i;
      EXPECT_NEAR(ring["seconds"].get<float>(), 0.25f, 0.1f) << "a quarter of a second";
    }
    ASSERT_EQ(pops.size(), 1u) << "one pop per scored cut: " << effects.dump();
    EXPECT_EQ(pops[0]["label"], "textScore");
    EXPECT_EQ(Label(after, "textScore"), std::to_string(after["game"]["count"].get<int>()));
  }
}

// The flashes and the pop end while the game is paused over them: whatever
// the game shows, counts or stores is the same before and after they end.
TEST(CutFeedback, TheEffectsChangeNothingTheGameKeeps) {
  GameSession game(ReturningPlayerWithTheme(0));
  game.Play();
  game.Do("wait 0.6");
  SwipeAcross(game, 2);
  const Json effects = EffectsOfTheCut(game);
  ASSERT_EQ(effects.size(), 3u) << "two rings and a pop: " << effects.dump();

  game.Do("press pauseBut");  // 2 frames: the flashes are still showing
  const Json during = game.State();
  const Json prefsDuring = game.Prefs();
  const size_t objectsDuring = game.ObjectCount();
  game.Do("wait 0.5");
  const Json over = game.State();
  for (const char* part : {"objects", "controls", "labels", "flags", "game", "timeScale", "gameTime"})
    EXPECT_EQ(over[part], during[part]) << part;
  for (const char* part : {"nodes", "segments", "coins"})
    EXPECT_EQ(over["network"][part], during["network"][part]) << part;
  EXPECT_EQ(game.Prefs(), prefsDuring);
  EXPECT_EQ(game.ObjectCount(), objectsDuring);
  EXPECT_TRUE(game.Do("effects")["effects"].empty()) << "nothing more was asked for";
}

}  // namespace
}  // namespace snipnet::menu_scene
