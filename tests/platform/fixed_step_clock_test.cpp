// The live loop's clock: the game steps 1/60 s at a time whatever the
// display's rate, and a stall is not made up in a burst.
#include "platform/fixed_step_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace snipnet {
namespace {

constexpr double kStep = FixedStepClock::kStep;

TEST(FixedStepClock, StepsAsTheWallClockPassesAtAnyDisplayRate) {
  const struct {
    const char* name;
    std::vector<double> walls;
    std::vector<int> steps;
  } cases[] = {
      {"60 Hz", {kStep, kStep, kStep}, {1, 1, 1}},
      {"144 Hz", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
      {"30 Hz", {2 * kStep, 2 * kStep}, {2, 2}},
      {"uneven", {0.005, 0.03, 0.001, 0.02}, {0, 2, 0, 1}},
      {"a stall counts as six steps", {1.0, kStep}, {6, 1}},
      {"time going back counts as none", {-0.5, kStep}, {0, 1}},
  };
  for (const auto& c : cases) {
    FixedStepClock clock;
    std::vector<int> steps;
    for (const double w : c.walls) steps.push_back(clock.Advance(w));
    EXPECT_EQ(steps, c.steps) << c.name;
  }
}

TEST(FixedStepClock, OverAMinuteOfJitterItStepsAMinutesWorth) {
  FixedStepClock clock;
  long steps = 0;
  double wall = 0;
  for (int i = 0; wall < 60.0 - 1e-9; ++i) {
    const double dt = (i % 3 == 0) ? 0.021 : (i % 3 == 1 ? 0.012 : 0.017);
    wall += dt;
    steps += clock.Advance(dt);
  }
  EXPECT_NEAR(double(steps), wall / kStep, 1.0);
}

}  // namespace
}  // namespace snipnet
