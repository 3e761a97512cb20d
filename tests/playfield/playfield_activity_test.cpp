// The activity meter: raised by resolved cuts, decayed four times a second of
// real time by a rule that eases off as the score grows, and summed into the
// network's accumulated activity that paces the coins.
#include <gtest/gtest.h>

#include "playfield_fixture.h"

namespace snipnet::testing {
namespace {

constexpr double kDecayStep = 0.25;

TEST(PlayfieldActivityTest, DecaySequencesByScore) {
  struct Case {
    const char* name;
    int score;
    int meter;
    float timeScale;
    std::vector<float> steps;
  } cases[] = {
      {"score 0 clears the meter", 0, 5, 1, {0}},
      {"score 100 loses only the constant", 100, 3, 1, {2.51f, 2.02f, 1.53f, 1.04f, 0.55f, 0.06f, 0}},
      {"score 50 halves and drains", 50, 3, 1, {0.76f, 0}},
      {"score 250 loses a hundredth", 250, 2, 1, {1.99f, 1.98f, 1.97f}},
      {"a cut of 4 at score 16", 20, 4, 1, {0}},
      {"real time runs while the game is stopped", 100, 3, 0, {2.51f, 2.02f}},
  };
  for (const auto& c : cases) {
    PlayfieldScene scene;
    Cut& cut = *scene.cut;
    cut.isActiveActivity = true;
    scene.engine.time().setTimeScale(c.timeScale);
    cut.AddingActivity(c.score, c.meter);
    ASSERT_EQ(cut.count, c.score);
    ASSERT_FLOAT_EQ(cut.activity, float(c.meter)) << c.name;
    float sum = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      scene.engine.Frame(kDecayStep);
      EXPECT_NEAR(cut.activity, c.steps[i], 1e-4f) << c.name << ", step " << i + 1;
      sum += cut.activity;
      EXPECT_NEAR(scene.lines->allActivity, sum, 1e-4f) << c.name << ": every sample is summed";
    }
  }
}

TEST(PlayfieldActivityTest, AnInactiveMeterHoldsItsValueAndStillFeedsTheSum) {
  PlayfieldScene scene;
  scene.cut->activity = 2;
  for (int i = 0; i < 4; ++i) scene.engine.Frame(kDecayStep);
  EXPECT_FLOAT_EQ(scene.cut->activity, 2);
  EXPECT_FLOAT_EQ(scene.lines->allActivity, 8);
}

TEST(PlayfieldActivityTest, ARaiseAddsTheSegmentsCutAndSetsTheScore) {
  PlayfieldScene scene;
  scene.cut->activity = 1.5f;
  scene.cut->AddingActivity(12, 3);
  EXPECT_EQ(scene.cut->count, 12);
  EXPECT_FLOAT_EQ(scene.cut->activity, 4.5f);
}

// Every release during a game resets the gesture, and with it the score the
// decay works from, until the next cut is resolved.
TEST(PlayfieldActivityTest, AReleaseBeforeTheCutIsResolvedClearsTheMeter) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  scene.cut->isActiveActivity = true;
  scene.cut->AddingActivity(150, 3);
  scene.engine.QueuePointer(PointerPhase::Down, scene.Pixel({0, 0}));
  scene.engine.Frame(0);
  scene.engine.QueuePointer(PointerPhase::Up, scene.Pixel({0, 0}));
  scene.engine.Frame(0);
  EXPECT_EQ(scene.cut->count, 0);
  scene.engine.Frame(kDecayStep);
  EXPECT_FLOAT_EQ(scene.cut->activity, 0);
}

}  // namespace
}  // namespace snipnet::testing
