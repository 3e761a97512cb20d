/*
 * Checks the engine's two clocks, its fixed steps and its timed waits under different frame rates
 * and time scales. Real time advances by the frame length; game time, which also drives the fixed
 * steps, advances by that length times the scale. Fixed steps are counted through trigger
 * contacts, and waits record the time at which they ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

using testing::MakeEngine;
using testing::MakeObject;

// Makes fixed steps countable: a body that, on touching one of two far-apart
// targets, jumps onto the other, so every fixed step starts exactly one contact.
class StepCounter : public Behaviour {
 public:
  int steps = 0;
  void OnTriggerEnter(GameObject& other) override {
    ++steps;
    // Leaving the touched target is what makes the next step report a new contact; a body that
    // stayed would enter only once. The positions must match those of the targets in
    // AddStepCounter.
    gameObject().setPosition(other.name() == "Left" ? Vec3{5, 0, 0} : Vec3{-5, 0, 0});
  }
};

StepCounter& AddStepCounter(Engine& engine) {
  for (auto [name, x] : {std::pair{"Left", -5.0f}, {"Right", 5.0f}}) {
    GameObject& target = MakeObject(engine, name);
    target.setPosition({x, 0, 0});
    target.Add<TriggerVolume>(VolumeShape::Sphere);
  }
  GameObject& probe = MakeObject(engine, "Probe");
  // Starts on the left target, so the very first fixed step already counts.
  probe.setPosition({-5, 0, 0});
  probe.Add<TriggerVolume>(VolumeShape::Sphere).setBody(true);
  return probe.Add<StepCounter>();
}

struct ClockCase {
  const char* name;
  float timeScale;
  double frameSeconds;
  int frames;
  int fixedSteps;
  int maxStepsPerFrame;
};

TEST(Clocks, RealAndGameTimeFixedStepsAndWaitsFollowTheTimeScale) {
  // A fixed step is 0.02 s of game time, so 3 s at scale 1 gives 150. At 60 fps a frame is shorter
  // than a step and holds at most one. At 10 fps and scale 0.5 a frame brings 0.05 s, or two and a
  // half steps: at most 3 in a frame, 75 in all.
  const ClockCase cases[] = {
      {"60 fps at scale 1", 1.0f, 1 / 60.0, 180, 150, 1},
      {"60 fps at scale 0", 0.0f, 1 / 60.0, 180, 0, 0},
      {"10 fps at scale 1", 1.0f, 0.1, 30, 150, 5},
      {"10 fps at scale 0.5", 0.5f, 0.1, 30, 75, 3},
  };
  constexpr double kWait = 1.0;
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = MakeEngine();
    StepCounter& counter = AddStepCounter(*engine);
    Behaviour& owner = MakeObject(*engine, "Owner").Add<Behaviour>();
    std::optional<double> realRanAt, gameRanAt;
    owner.StartRoutine(Clock::Real, kWait, [&] { realRanAt = engine->time().realTime(); });
    owner.StartRoutine(Clock::Game, kWait, [&] { gameRanAt = engine->time().gameTime(); });
    // Set after both waits have begun, so the scale must act on waits already running.
    engine->time().setTimeScale(c.timeScale);

    int mostStepsInAFrame = 0;
    for (int i = 0; i < c.frames; ++i) {
      const int before = counter.steps;
      engine->Frame(c.frameSeconds);
      mostStepsInAFrame = std::max(mostStepsInAFrame, counter.steps - before);
      EXPECT_FLOAT_EQ(engine->time().deltaTime(), float(c.frameSeconds * c.timeScale));
      EXPECT_FLOAT_EQ(engine->time().unscaledDeltaTime(), float(c.frameSeconds));
    }

    const double real = c.frames * c.frameSeconds;
    EXPECT_NEAR(engine->time().realTime(), real, 1e-9);
    EXPECT_NEAR(engine->time().gameTime(), real * c.timeScale, 1e-9);
    EXPECT_EQ(counter.steps, c.fixedSteps);
    EXPECT_EQ(mostStepsInAFrame, c.maxStepsPerFrame);

    ASSERT_TRUE(realRanAt.has_value()) << "real-time waits run whatever the scale";
    // A wait ends in the first frame that reaches its time, so it is never early and less than a
    // frame late. The small margin absorbs rounding in the summed frame times.
    EXPECT_GE(*realRanAt, kWait - 1e-9);
    EXPECT_LT(*realRanAt, kWait + c.frameSeconds);
    if (c.timeScale == 0) {
      EXPECT_FALSE(gameRanAt.has_value()) << "game time stood still";
    } else {
      ASSERT_TRUE(gameRanAt.has_value());
      EXPECT_GE(*gameRanAt, kWait - 1e-9);
      EXPECT_LT(*gameRanAt, kWait + c.frameSeconds * c.timeScale);
    }
  }
}

TEST(Clocks, GameWaitPausesAtScaleZeroAndResumesWhereItStopped) {
  auto engine = MakeEngine();
  Behaviour& owner = MakeObject(*engine, "Owner").Add<Behaviour>();
  bool ran = false;
  owner.StartRoutine(Clock::Game, 0.5, [&] { ran = true; });

  testing::RunFrames(*engine, 5, 0.05);  // 0.25 s of game time
  engine->time().setTimeScale(0);
  testing::RunFrames(*engine, 40, 0.05);  // 2 s paused
  EXPECT_FALSE(ran);
  engine->time().setTimeScale(1);
  testing::RunFrames(*engine, 4, 0.05);  // 0.45 s of game time
  EXPECT_FALSE(ran);
  engine->Frame(0.05);  // 0.5 s
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace snipnet
