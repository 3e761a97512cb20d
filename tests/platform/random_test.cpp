#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/random.h"
#include "platform/random_steps.h"
#include "platform/scene_fixture.h"

namespace snipnet {
namespace {

constexpr int kDraws = 20000;

TEST(Random, IntRangeCoversEveryValueFromAUpToButExcludingB) {
  struct Case {
    int a, b;
  };
  Random random(7);
  for (const Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{0, 10}}) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.a, c.b}));
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), c.b - c.a);
  }
}

TEST(Random, AnEmptyRangeGivesItsStart) {
  Random random(7);
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(2.0f, -1.0f), 2.0f);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  struct Case {
    float a, b;
  };
  Random random(11);
  for (const Case c : {Case{0, 1}, Case{-2.5f, 2.5f}, Case{100, 100.5f}, Case{-1e6f, -999999.0f}}) {
    SCOPED_TRACE(::testing::PrintToString(std::pair{c.a, c.b}));
    float lowest = c.b, highest = c.a;
    for (int i = 0; i < kDraws; ++i) {
      const float v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LE(v, c.b);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    const float width = c.b - c.a;
    EXPECT_LT(lowest - c.a, width * 0.01f) << "draws reach down to a";
    EXPECT_LT(c.b - highest, width * 0.01f) << "draws reach up to b";
  }
}

// A range one float step wide holds only its two ends, so both ends must come up
// and nothing else may: this is where the closed interval and its clamp show.
TEST(Random, BothEndsOfAFloatRangeAreReachable) {
  Random random(3);
  for (float a : {1.0f, -2.0f, 0.0f, 1e6f, 3.0e38f}) {
    const float b = std::nextafter(a, INFINITY);
    SCOPED_TRACE(a);
    int atA = 0, atB = 0;
    for (int i = 0; i < 2000; ++i) {
      const float v = random.Range(a, b);
      ASSERT_TRUE(v == a || v == b) << v;
      (v == a ? atA : atB)++;
    }
    EXPECT_GT(atA, 0);
    EXPECT_GT(atB, 0);
  }
}

// A float draw is a step from a to b: the first and last steps are exactly
// the ends, and every step lies in the range, however wide it is.
TEST(Random, FloatStepsRunFromExactlyAToExactlyB) {
  struct Case {
    float a, b;
  };
  const float kMax = std::numeric_limits<float>::max();
  const Case cases[] = {{-1, 1},     {0, 1},        {2, 3},    {-10, 250},
                        {-kMax, kMax}, {-1e6f, 1e-6f}, {1, std::nextafter(1.0f, 2.0f)}};
  for (const Case c : cases) {
    SCOPED_TRACE(::testing::Message() << "range " << c.a << ".." << c.b);
    EXPECT_EQ(StepInRange(c.a, c.b, 0), c.a);
    EXPECT_EQ(StepInRange(c.a, c.b, kFloatSteps), c.b);
    const double span = double(c.b) - double(c.a);
    for (uint32_t step = 1; step < kFloatSteps; step += step < 16 ? 1 : 65521) {
      const float v = StepInRange(c.a, c.b, step);
      ASSERT_GE(v, c.a) << step;
      ASSERT_LE(v, c.b) << step;
      const double exact = double(c.a) + span * (double(step) / kFloatSteps);
      // Within a millionth of the span, or the float spacing there if coarser.
      const double spacing = std::max(std::fabs(c.a), std::fabs(c.b)) * double(std::numeric_limits<float>::epsilon());
      ASSERT_NEAR(v, exact, std::max(span * 1e-6, spacing)) << step;
    }
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draws = [](Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 200; ++i) out.push_back(i % 2 ? float(r.Range(0, 1000)) : r.Range(-1.0f, 1.0f));
    return out;
  };
  Random first(42), second(42), other(43);
  const auto sequence = draws(first);
  EXPECT_EQ(draws(second), sequence);
  EXPECT_NE(draws(other), sequence);
  first.Seed(42);
  EXPECT_EQ(draws(first), sequence) << "reseeding starts the sequence again";
  auto engine = testing::MakeEngine(42);
  EXPECT_EQ(draws(engine->random()), sequence) << "the engine's generator takes its seed";
}

// One seed must give the same game on every platform, and the standard
// library's distributions differ between libstdc++ and libc++: these draws are
// the same in the native build and in the WebAssembly build, which runs this suite too.
TEST(Random, ASeedDrawsTheSameValuesOnEveryPlatform) {
  Random random(2024);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(random.Range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{112, 50, 184, 360, 523, 780}));
  std::vector<float> floats;
  for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-1.0f, 1.0f));
  EXPECT_EQ(floats, (std::vector<float>{-0.570016503f, 0.240229011f, -0.0303052664f, 0.498398185f}));
  std::vector<int> signedInts;
  for (int i = 0; i < 4; ++i) signedInts.push_back(random.Range(-5, 5));
  EXPECT_EQ(signedInts, (std::vector<int>{2, -1, -4, 3}));
}

}  // namespace
}  // namespace snipnet
