// The game's screen inside a window of any shape: whole within the shapes of
// phones and tablets, centred between bars beyond them.
#include "platform/game_viewport.h"

#include <gtest/gtest.h>

namespace snipnet::test {
namespace {

TEST(GameViewport, TakesPhoneShapesWholeAndCentresOthersBetweenBars) {
  struct Case {
    int w, h;
    PixelRect expected;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},        // 9:16
      {1080, 2400, {0, 0, 1080, 2400}},    // 9:20, the tallest laid out whole
      {1536, 2048, {0, 0, 1536, 2048}},    // 3:4, the widest
      {1920, 1080, {555, 0, 810, 1080}},   // a landscape monitor
      {900, 1000, {75, 0, 750, 1000}},
      {400, 1150, {0, 130, 400, 889}},     // taller than 9:20
      {1, 1, {0, 0, 1, 1}},                // never empty
      {0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameViewport(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(GameViewport, PixelsOfTheDrawableBecomePixelsOfTheScreen) {
  const PixelRect v{75, 0, 750, 1000};
  EXPECT_EQ(ToViewport(v, {75, 10}), (Vec2{0, 10}));
  EXPECT_EQ(ToViewport(v, {500, 500}), (Vec2{425, 500}));
  EXPECT_EQ(ToViewport(v, {10, 500}), (Vec2{0, 500}));     // on a bar: held at the edge
  EXPECT_EQ(ToViewport(v, {899, 1200}), (Vec2{750, 1000}));
  EXPECT_TRUE(OnViewport(v, {75, 0}));
  EXPECT_TRUE(OnViewport(v, {825, 1000}));
  EXPECT_FALSE(OnViewport(v, {74, 500}));
  EXPECT_FALSE(OnViewport(v, {826, 500}));
}

}  // namespace
}  // namespace snipnet::test

namespace snipnet::test {
namespace {

// A screen of another shape (a game watched again) letterboxed whole in the drawable.
TEST(GameViewport, FitsAScreenOfItsOwnShape) {
  const struct {
    int w, h, shapeW, shapeH;
    PixelRect expected;
  } cases[] = {
      {540, 960, 1080, 1920, {0, 0, 540, 960}},   // the same shape, scaled
      {540, 960, 1080, 2400, {54, 0, 432, 960}},  // a taller phone: bars at the sides
      {540, 960, 768, 1024, {0, 120, 540, 720}},  // a tablet: bars above and below
      {1920, 1080, 540, 960, {656, 0, 608, 1080}},
      {1, 1, 0, 0, {0, 0, 1, 1}},                 // never empty, whatever it is given
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitShape(c.w, c.h, c.shapeW, c.shapeH), c.expected) << c.w << "x" << c.h << " " << c.shapeW;
}

}  // namespace
}  // namespace snipnet::test
