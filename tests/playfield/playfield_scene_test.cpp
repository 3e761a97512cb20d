// The playfield in the real game scene, driven like a player through the
// automation interface: swipes are planned from the network the state
// answer reports, so that they cross the wanted segments well clear of
// every node even though the nodes keep drifting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/menu_scene_fixture.h"

namespace snipnet::menu_scene {
namespace {

struct P {
  float x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float k) { return {a.x * k, a.y * k}; }
float Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
float Length(P a) { return std::hypot(a.x, a.y); }

float PointToSegment(P p, P a, P b) {
  const P ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
  return Length(p - (a + ab * t));
}

// Where segment ab crosses segment cd, as fractions along each, if it does.
std::optional<std::pair<float, float>> Crossing(P a, P b, P c, P d) {
  const P r = b - a, s = d - c;
  const float den = Cross(r, s);
  if (std::fabs(den) < 1e-6f) return std::nullopt;
  const float t = Cross(c - a, s) / den, u = Cross(c - a, r) / den;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  return std::make_pair(t, u);
}

float SegmentToSegment(P a, P b, P c, P d) {
  if (Crossing(a, b, c, d)) return 0;
  return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b), PointToSegment(d, a, b)});
}

// A node's touch radius, the probe's half width and the drift during a swipe.
constexpr float kNodeClearance = 0.2f + 0.05f + 0.25f;
// A segment the swipe must not touch stays this far from it; a crossed one is
// crossed this far from its ends.
constexpr float kSegmentClearance = 0.25f;

struct Network {
  std::vector<P> nodes;
  std::vector<std::pair<int, int>> segments;
  explicit Network(const Json& state) {
    for (const Json& n : state["network"]["nodes"]) nodes.push_back({n["pos"][0], n["pos"][1]});
    for (const Json& s : state["network"]["segments"]) segments.emplace_back(s[0], s[1]);
  }
};

struct Plan {
  P from, to;
  std::set<int> crossed;
};

// The segments a swipe from `from` to `to` cuts for sure, or nothing when it
// comes near a node or (unless `anySegments`) grazes a segment.
std::optional<std::set<int>> SureCrossings(const Network& net, P from, P to, bool anySegments) {
  for (const P n : net.nodes)
    if (PointToSegment(n, from, to) < kNodeClearance) return std::nullopt;
  std::set<int> crossed;
  if (anySegments) return crossed;
  for (size_t i = 0; i < net.segments.size(); ++i) {
    const P a = net.nodes[net.segments[i].first], b = net.nodes[net.segments[i].second];
    const float length = Length(b - a);
    if (const auto hit = Crossing(from, to, a, b)) {
      const float alongSwipe = hit->first * Length(to - from);
      const float alongSegment = hit->second * length;
      if (alongSegment < kSegmentClearance || length - alongSegment < kSegmentClearance) return std::nullopt;
      if (alongSwipe < kSegmentClearance || Length(to - from) - alongSwipe < kSegmentClearance) return std::nullopt;
      crossed.insert(int(i));
    } else if (SegmentToSegment(from, to, a, b) < kSegmentClearance) {
      return std::nullopt;
    }
  }
  return crossed;
}

struct Screen {
  float w, h;
  explicit Screen(const Json& state) : w(state["screen"]["w"]), h(state["screen"]["h"]) {}
  P Pixel(P world) const { return {w / 2 + world.x * h / 10, h / 2 - world.y * h / 10}; }
};

// A press must land on the play area, not on a HUD control lying over it.
class PressArea {
 public:
  explicit PressArea(const Json& state) : screen_(state) {
    for (const auto& [name, c] : state["controls"].items()) {
      if (!c["visible"].get<bool>() || name == "playArea") continue;
      const Rect r{c["x"], c["y"], c["w"], c["h"]};
      if (r.w * r.h > screen_.w * screen_.h / 2) continue;  // full-screen layers
      covered_.push_back(r);
    }
  }
  bool Takes(P world) const {
    const P p = screen_.Pixel(world);
    if (p.x < 20 || p.y < 20 || p.x > screen_.w - 20 || p.y > screen_.h - 20) return false;
    for (const Rect& r : covered_)
      if (p.x >= r.x - 10 && p.x <= r.x + r.w + 10 && p.y >= r.y - 10 && p.y <= r.y + r.h + 10) return false;
    return true;
  }

 private:
  struct Rect {
    float x, y, w, h;
  };
  Screen screen_;
  std::vector<Rect> covered_;
};

// The best of many candidate swipes over the screen for which `wanted` holds,
// preferring more crossed segments when `most` is set and fewer otherwise.
// With `through`, only swipes centred there that keep clear of the nodes.
std::optional<Plan> PlanSwipe(const Json& state, const std::function<bool(const std::set<int>&)>& wanted,
                              bool most = false, std::optional<P> through = std::nullopt) {
  const Network net(state);
  const Screen screen(state);
  const PressArea pressArea(state);
  const float halfW = 5 * screen.w / screen.h;
  std::optional<Plan> best;
  for (float cy = -4.5f; cy <= 4.5f; cy += 0.25f)
    for (float cx = -halfW + 0.3f; cx <= halfW - 0.3f; cx += 0.25f)
      for (int angle = 0; angle < 180; angle += 15)
        for (const float half : {0.2f, 0.35f, 0.6f, 1.0f, 1.6f, 2.4f}) {
          const float r = float(angle) * 3.14159265f / 180;
          const P dir{std::cos(r), std::sin(r)};
          const P centre = through ? *through : P{cx, cy};
          if (through && (cx != -halfW + 0.3f || cy != -4.5f)) continue;  // one centre only
          const P from = centre - dir * half, to = centre + dir * half;
          if (!pressArea.Takes(from)) continue;
          const P end = screen.Pixel(to);
          if (end.x < 1 || end.y < 1 || end.x > screen.w - 1 || end.y > screen.h - 1) continue;
          const auto crossed = SureCrossings(net, from, to, through.has_value());
          if (!crossed || !wanted(*crossed)) continue;
          const bool better = !best || (most ? crossed->size() > best->crossed.size()
                                             : crossed->size() < best->crossed.size());
          if (better) best = Plan{from, to, *crossed};
        }
  return best;
}

std::string SwipeCommand(const Json& state, const Plan& plan) {
  const Screen screen(state);
  const P a = screen.Pixel(plan.from), b = screen.Pixel(plan.to);
  std::ostringstream cmd;
  cmd << "swipe " << a.x << ' ' << a.y << ' ' << b.x << ' ' << b.y << " 2";
  return cmd.str();
}

void ReturningPlayer(PrefStore& p) {
  p.SetInt("version", 2);
  p.SetString("Teach", "false");
  p.SetString("FirstGame", "false");
  p.SetFloat("Sound", 0.5f);
  p.SetInt("Day", Today());
}

// Frames, `step` at a time, until `done` holds for the state; at most `frames`.
Json FramesUntil(GameSession& game, const std::function<bool(const Json&)>& done, int frames, int step = 1) {
  Json s = game.State();
  for (int i = 0; i < frames && !done(s); i += step) {
    game.Do("frames " + std::to_string(step));
    s = game.State();
  }
  return s;
}

int Count(const Json& s) { return s["game"]["count"]; }
size_t NodeCount(const Json& s) { return s["network"]["nodes"].size(); }

// Swipes across as many segments as can be cut safely until the score reaches `score`.
void PlayUntil(GameSession& game, int score) {
  for (int attempt = 0; attempt < 80; ++attempt) {
    const Json s = game.State();
    if (Count(s) >= score) return;
    ASSERT_TRUE(s["network"]["isLife"].get<bool>()) << "a planned swipe touched a node";
    const auto plan = PlanSwipe(s, [](const std::set<int>& c) { return !c.empty(); }, true);
    if (!plan) {
      game.Do("frames 6");  // let the nodes move on
      continue;
    }
    game.Do(SwipeCommand(s, *plan));
    game.Do("wait 0.2");
  }
  FAIL() << "the score did not reach " << score;
}

TEST(PlayfieldScene, ASwipeAcrossThreeSegmentsIsOneCutOfThree) {
  GameSession game(ReturningPlayer);
  game.Play();
  std::optional<Plan> plan;
  Json before;
  for (int grow = 0; grow < 10 && !plan; ++grow) {
    before = game.State();
    plan = PlanSwipe(before, [](const std::set<int>& c) { return c.size() == 3; });
    if (!plan) {
      ASSERT_TRUE(game.CutOneSegment()) << "could not grow the network";
    }
  }
  ASSERT_TRUE(plan) << "no swipe crosses exactly three segments";
  const int score = Count(before);
  const int experience = IntPref(game.Prefs(), "Experience");
  const size_t nodes = NodeCount(before), segments = before["network"]["segments"].size();
  game.Sounds();

  game.Do(SwipeCommand(before, *plan));
  const Json after = FramesUntil(game, [&](const Json& s) { return NodeCount(s) > nodes; }, 30);
  game.Do("wait 0.2");
  const Json settled = game.State();

  EXPECT_EQ(Count(settled), score + 3);
  EXPECT_EQ(IntPref(game.Prefs(), "Experience"), experience + 3);
  EXPECT_GE(IntPref(game.Prefs(), "MaxCutSimpleScore"), 3);
  const auto sounds = game.Sounds();
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                          [](const std::string& s) { return s.find(":cutSound") != std::string::npos; }),
            1)
      << "one cut, one sound";
  ASSERT_EQ(NodeCount(after), nodes + 3) << "all three split in the same step";
  ASSERT_EQ(after["network"]["segments"].size(), segments + 3);
  EXPECT_TRUE(after["network"]["idsAdd"].empty());
  EXPECT_TRUE(after["network"]["isLife"].get<bool>());

  // Each cut segment now ends at one new node, whose appended segment goes
  // on to the old far end; the new nodes and segments take the next indices
  // in the same order.
  const Json& oldPairs = before["network"]["segments"];
  const Json& newPairs = after["network"]["segments"];
  std::set<int> newNodesSeen;
  for (size_t i = 0; i < segments; ++i) {
    if (!plan->crossed.count(int(i))) {
      EXPECT_EQ(newPairs[i], oldPairs[i]) << "segment " << i << " was not cut";
      continue;
    }
    const int a = oldPairs[i][0], b = oldPairs[i][1];
    EXPECT_EQ(newPairs[i][0], a) << i;
    const int n = newPairs[i][1];
    EXPECT_GE(n, int(nodes)) << i;
    newNodesSeen.insert(n);
    const size_t appended = segments + size_t(n - int(nodes));
    EXPECT_EQ(newPairs[appended], (Json{n, b})) << i;
    // Placed at the middle of its segment in the frame of the split.
    const Json& pos = after["network"]["nodes"][n]["pos"];
    const Json& pa = after["network"]["nodes"][a]["pos"];
    const Json& pb = after["network"]["nodes"][b]["pos"];
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(pos[k].get<float>(), (pa[k].get<float>() + pb[k].get<float>()) / 2, 1e-4f) << i;
  }
  EXPECT_EQ(newNodesSeen.size(), 3u);
}

// A scored swipe writes the statistics of a cut and nothing else: the score's
// experience, the game count of a first cut, and the best single cut under its
// own key, raised only when beaten.
TEST(PlayfieldScene, AScoredCutWritesTheBestCutUnderItsKeyOnlyWhenBeaten) {
  struct Case {
    const char* name;
    int storedBest;  // -1: no such key yet
  } cases[] = {{"no record yet", -1}, {"a record of 0", 0}, {"a record of 5", 5}};
  for (const auto& c : cases) {
    GameSession game([&](PrefStore& p) {
      ReturningPlayer(p);
      if (c.storedBest >= 0) p.SetInt("MaxCutSimpleScore", c.storedBest);
    });
    game.Play();
    const Json before = game.Prefs();
    ASSERT_TRUE(game.CutOneSegment()) << c.name;
    const Json after = game.Prefs();
    const int cut = Count(game.State());
    ASSERT_GE(cut, 1) << c.name;

    std::set<std::string> changed;
    for (const auto& [key, value] : after.items())
      if (!before.contains(key) || before[key] != value) changed.insert(key);
    for (const auto& [key, value] : before.items())
      if (!after.contains(key)) changed.insert(key);
    const bool beaten = cut > c.storedBest;
    std::set<std::string> expected{"Experience", "AllGames"};
    if (beaten) expected.insert("MaxCutSimpleScore");
    EXPECT_EQ(changed, expected) << c.name;
    EXPECT_EQ(after["MaxCutSimpleScore"]["type"], "int") << c.name;
    EXPECT_EQ(IntPref(after, "MaxCutSimpleScore"), beaten ? cut : c.storedBest) << c.name;
  }
}

// A scored cut sounds first and raises the level last, so a cut that gains a
// level is heard as the cut and then the new level.
TEST(PlayfieldScene, ACutThatGainsALevelSoundsTheCutBeforeTheLevel) {
  GameSession game([](PrefStore& p) {
    ReturningPlayer(p);
    p.SetInt("Experience", 9);  // one point short of level 1
  });
  game.Play();
  game.Sounds();
  ASSERT_TRUE(game.CutOneSegment());
  const std::vector<std::string> sounds = game.Sounds();
  const auto cut = std::find(sounds.begin(), sounds.end(), "audioSource:cutSound");
  const auto level = std::find(sounds.begin(), sounds.end(), "audioSource3:newLevel");
  ASSERT_NE(cut, sounds.end());
  ASSERT_NE(level, sounds.end());
  EXPECT_LT(cut, level);
  EXPECT_EQ(IntPref(game.Prefs(), "Level"), 1);
}

// A tap on the play area, clear of the HUD. A tap drops no probe, so it may
// land on a node.
void TapThePlayArea(GameSession& game, const Json& state) {
  const Screen screen(state);
  const PressArea area(state);
  std::optional<P> free;
  for (float y = 0; y > -4.5f && !free; y -= 0.5f)
    if (area.Takes({0, y})) free = P{0, y};
  ASSERT_TRUE(free) << "no free place on the play area";
  const P at = screen.Pixel(*free);
  game.Do("tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)));
}

// The swipe's meter works from the score of the last resolved cut: the game's
// score once a cut is scored, 0 from the next release on. A new game is a
// scene of its own, whose swipe has resolved no cut yet.
TEST(PlayfieldScene, TheSwipeHoldsTheScoreOfItsLastResolvedCutUntilItsNextRelease) {
  GameSession game(ReturningPlayer);
  game.Play();
  ASSERT_TRUE(game.CutOneSegment());
  ASSERT_TRUE(game.CutOneSegment());
  Json s = game.State();
  const int score = Count(s);
  ASSERT_GE(score, 2);
  EXPECT_EQ(s["cut"]["count"], score) << "the cut reads the score it made";
  game.Do("wait 1");
  s = game.State();
  ASSERT_TRUE(s["network"]["isLife"].get<bool>());
  EXPECT_EQ(s["cut"]["count"], score) << "kept while no finger is lifted";

  TapThePlayArea(game, s);
  if (HasFatalFailure()) return;
  s = game.State();
  ASSERT_TRUE(s["cut"]["isGame"].get<bool>());
  EXPECT_EQ(s["cut"]["count"], 0) << "a release resets it";
  EXPECT_EQ(Count(s), score) << "the game's score stays";

  // The next cut is read afresh, and a new game starts from none.
  ASSERT_TRUE(game.CutOneSegment());
  s = game.State();
  const int later = Count(s);
  ASSERT_GT(later, score);
  EXPECT_EQ(s["cut"]["count"], later);
  game.Do("press pauseBut");
  game.Do("press restart");
  game.Do("wait 1.5");  // the scene load 0.2 s on, and the start-game transition's fade over the play area
  s = game.State();
  ASSERT_TRUE(s["cut"]["isGame"].get<bool>());
  EXPECT_EQ(Count(s), 0) << "a new game";
  EXPECT_EQ(s["cut"]["count"], 0) << "the new scene's swipe has resolved no cut";
  ASSERT_TRUE(game.CutOneSegment());
  s = game.State();
  EXPECT_EQ(s["cut"]["count"], Count(s)) << "the new game's cut reads the score it made";
}

TEST(PlayfieldScene, TheFirstCutOfSegmentTwoSplitsItWithNodeFour) {
  GameSession game(ReturningPlayer);
  game.Play();
  const Json before = game.State();
  ASSERT_EQ(NodeCount(before), 4u);
  ASSERT_EQ(before["network"]["segments"][2], (Json{0, 1}));
  const auto plan = PlanSwipe(before, [](const std::set<int>& c) { return c == std::set<int>{2}; });
  ASSERT_TRUE(plan);
  game.Do(SwipeCommand(before, *plan));
  const Json after = FramesUntil(game, [](const Json& s) { return NodeCount(s) == 5; }, 30);
  ASSERT_EQ(NodeCount(after), 5u);
  EXPECT_EQ(after["network"]["segments"],
            (Json{{0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 2}, {4, 1}}));
  EXPECT_EQ(after["network"]["nodes"][4]["id"], 4);
  EXPECT_FLOAT_EQ(after["network"]["speedGraph"].get<float>(), 76);
  EXPECT_EQ(Count(game.State()), 1);
}

TEST(PlayfieldScene, ASwipeOverANodeLosesAndCutsNothing) {
  GameSession game(ReturningPlayer);
  game.Play();
  const Json before = game.State();
  const Json& node = before["network"]["nodes"][0];
  const P at{node["pos"][0], node["pos"][1]};
  Plan plan{at - P{0.4f, 0}, at + P{0.4f, 0}, {}};
  game.Do(SwipeCommand(before, plan));
  game.Do("wait 0.3");
  const Json s = game.State();
  EXPECT_EQ(s["timeScale"], 0.0);
  EXPECT_EQ(Count(s), 0);
  EXPECT_EQ(NodeCount(s), 4u) << "the segments the swipe crossed beside the node are not split";
  EXPECT_FALSE(s["network"]["idsAdd"].empty()) << "their reports wait for a later window";
  EXPECT_TRUE(s["network"]["isLife"].get<bool>()) << "the collection has run";
  EXPECT_TRUE(Visible(s, "youlose"));
  EXPECT_EQ(s["network"]["nodes"][0]["scale"], (Json{2.0, 2.0, 2.0}));
  EXPECT_NEAR(s["network"]["nodes"][0]["radius"].get<float>(), 0.4f, 1e-5f) << "the touched node's volume grew";
}

// Past a score of 50 a cut of several segments outlasts a decay step; its
// samples gather in the network and pace the next coin, which a swipe then
// collects.
TEST(PlayfieldScene, ActivityDecaysByTheScoreAndItsSumPacesACoin) {
  GameSession game(ReturningPlayer);
  game.Play();
  PlayUntil(game, 50);
  if (HasFatalFailure()) return;
  // A wait drawn from earlier, smaller sums may still be running: let it end,
  // so that the spawner is back to checking an empty sum.
  Json s = FramesUntil(game, [](const Json& x) {
    return x["network"]["allActivity"].get<float>() == 0 && x["cut"]["activity"].get<float>() == 0;
  }, 60 * 30, 6);
  ASSERT_EQ(s["network"]["allActivity"].get<float>(), 0);

  // One more cut of as many segments as possible, then no touch while the meter runs down.
  std::optional<Plan> plan;
  for (int tries = 0; tries < 20 && !(plan = PlanSwipe(s, [](const std::set<int>& c) { return c.size() >= 3; }, true));
       ++tries) {
    game.Do("frames 6");
    s = game.State();
  }
  ASSERT_TRUE(plan) << "no swipe of three or more segments";
  game.Do(SwipeCommand(s, *plan));
  s = FramesUntil(game, [&](const Json& x) { return x["cut"]["count"].get<int>() > 0; }, 30);
  // The long swipe may have collected a coin left on the field: the new coin
  // is counted from what is left.
  const size_t coinsBefore = s["network"]["coins"].size();
  const int k = s["cut"]["count"];
  ASSERT_GE(k, 50);
  const float keep = std::min(0.01f * float(k), 1.0f);
  const float drain = 0.99f - std::min(0.005f * float(k), 0.98f);
  float meter = s["cut"]["activity"];
  ASSERT_GE(meter, 3.0f);

  // Each decay step follows the rule for this score, and adds its value to the sum.
  float sum = 0;
  double firstSampleTime = -1;
  float firstSample = 0;
  for (int step = 0; step < 8 && meter > 0; ++step) {
    const Json next = FramesUntil(game, [&](const Json& x) { return x["cut"]["activity"].get<float>() != meter; }, 20);
    const float expected = std::max(meter * keep - drain, 0.0f);
    EXPECT_NEAR(next["cut"]["activity"].get<float>(), expected, 1e-4f) << "step " << step;
    meter = next["cut"]["activity"];
    sum += meter;
    if (firstSampleTime < 0 && meter > 0) {
      firstSampleTime = next["gameTime"];
      firstSample = meter;
    }
    if (next["network"]["coins"].size() == coinsBefore) {
      EXPECT_NEAR(next["network"]["allActivity"].get<float>(), sum, 1e-3f) << "step " << step;
    }
  }
  ASSERT_GT(firstSample, 0);

  // The spawner, checking every 0.1 s, starts a wait of 1 / sum (at least 0.5 s) once it sees the first sample.
  s = FramesUntil(game, [&](const Json& x) { return x["network"]["coins"].size() > coinsBefore; }, 60 * 3);
  ASSERT_EQ(s["network"]["coins"].size(), coinsBefore + 1) << "gathered " << sum;
  const double wait = std::max(1.0 / firstSample, 0.5);
  const double elapsed = s["gameTime"].get<double>() - firstSampleTime;
  EXPECT_GE(elapsed, wait - 0.02);
  EXPECT_LE(elapsed, wait + 0.1 + 0.05);
  EXPECT_FLOAT_EQ(s["network"]["allActivity"].get<float>(), 0) << "the coin spends the gathered activity";
  const Json& coin = s["network"]["coins"][coinsBefore];
  EXPECT_FLOAT_EQ(coin[2].get<float>(), 10);

  // A swipe through the coin, clear of the nodes, collects it.
  const int money = s["game"]["countMoney"];
  const P at{coin[0], coin[1]};
  std::optional<Plan> grab;
  for (int tries = 0; tries < 120 && !grab; ++tries) {
    s = game.State();
    grab = PlanSwipe(s, [](const std::set<int>&) { return true; }, false, at);
    if (!grab) game.Do("frames 3");
  }
  ASSERT_TRUE(grab) << "no safe swipe through the coin at " << at.x << ", " << at.y;
  game.Do(SwipeCommand(s, *grab));
  game.Do("wait 0.4");
  s = game.State();
  EXPECT_EQ(s["network"]["coins"].size(), coinsBefore);
  EXPECT_EQ(s["game"]["countMoney"].get<int>(), money + 1);
}

}  // namespace
}  // namespace snipnet::menu_scene
