// Flashes and pops run on the real clock, end by themselves and are only
// reported while recording is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene_fixture.h"

namespace snipnet::testing {
namespace {

std::vector<float> RingProgress(const Engine& engine) {
  std::vector<float> out;
  engine.effects().ForEachRing([&](const RingFlash&, float progress) { out.push_back(progress); });
  return out;
}

TEST(Effects, ARingShowsForItsSecondsOfRealTimeEvenWithGameTimeStopped) {
  auto engine = MakeEngine();
  engine->time().setTimeScale(0);
  engine->effects().FlashRing({1, 2, 0}, {1, 0, 0, 1}, 0.25f);
  struct Step {
    double seconds;        // real time run since the previous row
    int rings;             // rings showing afterwards
  } steps[] = {{0.0, 1}, {0.1, 1}, {0.1, 1}, {0.1, 0}};
  // The rows add up to 0, 0.1, 0.2 and 0.3 seconds against a ring of 0.25, so it goes only in the
  // last one. The first row runs no frame and looks straight after the request. With the time
  // scale at 0, a ring timed by the game clock would still show at the end.
  for (const Step& s : steps) {
    if (s.seconds > 0) engine->Frame(s.seconds);
    EXPECT_EQ(RingProgress(*engine).size(), size_t(s.rings)) << "at " << engine->time().realTime();
  }
}

TEST(Effects, ALabelSwellsThenComesBackToItsSize) {
  auto engine = MakeEngine();
  GameObject& label = MakeObject(*engine, "score");
  GameObject& other = MakeObject(*engine, "money");
  Effects& fx = engine->effects();
  EXPECT_EQ(fx.LabelScale(label), 1.0f);
  fx.PopLabel(label, 0.2f);
  float peak = 1;
  // Twelve frames of 1/60 make up the 0.2 seconds of the pop. The peak falls somewhere inside, so
  // the scale is sampled after each frame.
  for (int i = 0; i < 12; ++i) {
    engine->Frame(1.0 / 60);
    peak = std::max(peak, fx.LabelScale(label));
    EXPECT_EQ(fx.LabelScale(other), 1.0f) << "only the popped label swells";
  }
  EXPECT_GT(peak, 1.15f);
  EXPECT_LT(peak, 1.5f);
  // Rounding may leave the clock a hair short of 0.2 after the loop. This frame goes well past it,
  // so the comparison with 1 can be exact.
  engine->Frame(0.1);
  EXPECT_EQ(fx.LabelScale(label), 1.0f) << "the pop is over";
}

TEST(Effects, RequestsAreReportedOnceAndOnlyWhileRecording) {
  auto engine = MakeEngine();
  GameObject& label = MakeObject(*engine, "score");
  Effects& fx = engine->effects();
  fx.FlashRing({0, 0, 0}, {1, 1, 1, 1}, 0.25f);
  EXPECT_TRUE(fx.TakeEvents().entries.empty()) << "not recording";
  fx.Record(true);
  fx.FlashRing({0.5f, -1, 2}, {0, 1, 0, 1}, 0.25f);
  fx.PopLabel(label, 0.2f);
  const std::vector<EffectEvent> events = fx.TakeEvents().entries;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, EffectEvent::Kind::Ring);
  EXPECT_TRUE(Near(events[0].position, {0.5f, -1, 2}));
  EXPECT_EQ(events[1].kind, EffectEvent::Kind::Pop);
  EXPECT_EQ(events[1].label, "score");
  EXPECT_TRUE(fx.TakeEvents().entries.empty());
  // No frame has run since the requests, so neither ring has used up any of its 0.25 seconds.
  EXPECT_EQ(RingProgress(*engine).size(), 2u) << "recording or not, both rings show";
}

}  // namespace
}  // namespace snipnet::testing
