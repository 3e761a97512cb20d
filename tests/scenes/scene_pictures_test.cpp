// Vector pictures: the distance functions the rasteriser rests on, the
// antialiased rasterising itself, and the game's own picture recipes.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/content/picture_content.h"
#include "scenes/generators/picture_recipes.h"

namespace snipnet {
namespace {

// Fills only the circle fields and leaves the rest at the struct's defaults, so a caller that
// wants something else, such as a cut, changes the returned shape.
PictureShape Circle(Vec2 c, float r) {
  PictureShape s;
  s.kind = ShapeKind::Circle;
  s.center = c;
  s.radius = r;
  return s;
}

// Pixels are stored row by row, four bytes each with alpha last. At width 100, pixel (50, 10) has
// its alpha at (10 * 100 + 50) * 4 + 3 = 4203.
uint8_t AlphaAt(const Picture& p, int x, int y) { return p.rgba[(size_t(y) * p.width + x) * 4 + 3]; }

// Distances are negative inside a shape and positive outside. The expected values are worked out
// by hand from the sizes below.
TEST(PictureShapes, DistancesAreSignedAndExact) {
  PictureShape ring;
  ring.kind = ShapeKind::Ring;
  ring.radius = 20;
  // The width straddles the radius: the band runs from 18 to 22, so a point on the line is 2 deep
  // and the centre is 18 away.
  ring.width = 4;
  PictureShape rect;
  rect.kind = ShapeKind::Rect;
  // Full side lengths around the origin, so the rectangle reaches 10 sideways and 5 up and down.
  // At x = 13 the distance is 3.
  rect.size = {20, 10};
  PictureShape turned = rect;
  // Angles are in degrees. A quarter turn swaps the reaches to 5 and 10, so (0, 8) is now 2 inside
  // and (8, 0) is 3 outside.
  turned.angle = 90;
  PictureShape triangle;
  triangle.kind = ShapeKind::Polygon;
  triangle.points = {{0, 0}, {10, 0}, {0, 10}};
  PictureShape stroke;
  stroke.kind = ShapeKind::Stroke;
  stroke.points = {{-10, 0}, {10, 0}};
  // Half the width lies on each side of the line and also past its ends: 3 beyond the end leaves a
  // distance of 2.
  stroke.width = 2;
  PictureShape arc;
  arc.kind = ShapeKind::Arc;
  arc.radius = 10;
  arc.width = 2;
  arc.fromAngle = 0;
  // The sweep goes from the positive x axis to the positive y axis. Point (10, -3) lies before it,
  // 3 from the end at (10, 0), less the half width of 1.
  arc.toAngle = 90;
  struct Case {
    const char* what;
    // A reference, so the shapes must outlive the table.
    const PictureShape& shape;
    Vec2 p;
    float distance;
  };
  const PictureShape circle = Circle({5, 5}, 3);
  const Case cases[] = {
      {"circle centre", circle, {5, 5}, -3},
      {"circle outside", circle, {5, 10}, 2},
      {"ring on its line", ring, {20, 0}, -2},
      {"ring centre", ring, {0, 0}, 18},
      {"rect inside", rect, {0, 0}, -5},
      {"rect beside", rect, {13, 0}, 3},
      {"turned rect: long side now vertical", turned, {0, 8}, -2},
      {"turned rect beside", turned, {8, 0}, 3},
      {"triangle inside", triangle, {2, 2}, -2},
      {"triangle outside", triangle, {-3, 5}, 3},
      {"stroke beside", stroke, {0, 4}, 3},
      {"stroke past its end", stroke, {13, 0}, 2},
      {"arc within its sweep", arc, {0, 10}, -1},
      {"arc beyond its sweep: to the nearer end", arc, {10, -3}, 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(ShapeDistance(c.shape, c.p), c.distance, 1e-4) << c.what;
}

TEST(PictureRaster, CoverageIsAntialiasedWhiteAndCutsSubtract) {
  PictureRecipe recipe;
  recipe.name = "dot";
  recipe.width = recipe.height = 100;  // one pixel per design unit
  // The origin lands in the middle of the picture, at pixel 50. The circle therefore ends at
  // column 80 and the hole at column 60.
  recipe.shapes = {Circle({0, 0}, 30)};
  PictureShape hole = Circle({0, 0}, 10);
  hole.mode = ShapeMode::Cut;
  recipe.shapes.push_back(hole);
  const Picture p = RasterizePicture(recipe);
  ASSERT_EQ(p.width, 100);
  ASSERT_EQ(p.rgba.size(), 100u * 100u * 4u);
  EXPECT_EQ(AlphaAt(p, 50, 50), 0) << "the cut empties the middle";
  EXPECT_EQ(AlphaAt(p, 70, 50), 255) << "inside the ring";
  EXPECT_EQ(AlphaAt(p, 2, 2), 0) << "outside the circle";
  int partial = 0;
  // Columns 75 to 84 cross the outer edge alone, and each comparison adds 0 or 1 to the count.
  for (int x = 75; x < 85; ++x) partial += AlphaAt(p, x, 50) > 0 && AlphaAt(p, x, 50) < 255;
  EXPECT_GE(partial, 1) << "the outer edge is smoothed";
  EXPECT_LE(partial, 2) << "and stays sharp";
  // The AND of three bytes is 255 only if all three are, so transparent pixels must be white too
  // and the shape lives in alpha alone.
  for (size_t i = 0; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i] & p.rgba[i + 1] & p.rgba[i + 2], 255);
  // y grows upwards in the design box, rows run downwards in the picture.
  recipe.shapes = {Circle({0, 40}, 5)};
  // Centre y = 40 maps to row 50 - 40 = 10. A picture drawn upside down would fill row 90 instead.
  const Picture high = RasterizePicture(recipe);
  EXPECT_EQ(AlphaAt(high, 50, 10), 255);
  EXPECT_EQ(AlphaAt(high, 50, 90), 0);
}

TEST(GamePictures, EveryIconTheGameNamesIsDrawnAndRecognisablyShaped) {
  const PictureSet set = LoadPictures(std::string(SNIPNET_CONTENT_DIR) + "/pictures.json");
  const char* needed[] = {"audioOn", "audioOff", "musicOn", "musicOff", "notificationsOn", "notificationsOff",
                          "pause", "play", "settings", "market", "cup", "coin", "lock", "back", "star",
                          "authors", "close", "restart", "home", "markerStart", "markerEnd", "touchHint",
                          "circleHint", "logo", "phone", "phoneScreen"};
  for (const char* name : needed) {
    const PicturePtr p = set.Find(name);
    // Fatal, because the picture is dereferenced right below.
    ASSERT_TRUE(p) << name;
    size_t full = 0, empty = 0, edge = 0;
    // Starts at the first alpha byte and steps one pixel at a time.
    for (size_t i = 3; i < p->rgba.size(); i += 4) {
      full += p->rgba[i] == 255;
      empty += p->rgba[i] == 0;
      edge += p->rgba[i] > 0 && p->rgba[i] < 255;
    }
    const size_t pixels = p->rgba.size() / 4;
    // Loose bounds that still catch a blank or completely filled picture: at 100 by 100 pixels,
    // more than 200 must be opaque and more than 2000 empty.
    EXPECT_GT(full, pixels / 50) << name << " has a solid body";
    EXPECT_GT(empty, pixels / 5) << name << " leaves its background transparent";
    EXPECT_GT(edge, 0u) << name << " has smoothed edges";
  }
  // Pairs that switch a setting must look different.
  for (auto [a, b] : {std::pair{"audioOn", "audioOff"}, {"musicOn", "musicOff"},
                      {"notificationsOn", "notificationsOff"}})
    EXPECT_NE(set.Find(a)->rgba, set.Find(b)->rgba) << a;
}

}  // namespace
}  // namespace snipnet
