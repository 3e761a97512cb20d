// The canvas as UI quads, through the draw list: order, visibility, alpha, fill, shapes and batches.
#include "backends/desktop/ui_fonts.h"
#include "backends/gl/ui_geometry.h"

#include "backends/desktop/desktop_test_support.h"

namespace snipnet::test {
namespace {

// Builds small canvases with the engine API and checks the vertices and batches UiGeometry makes
// of them. Plate and Label add one element each and return its component, so a test can adjust it
// further. Collect then carries the scene through the draw list into quads, using the font atlas
// for glyphs; edits made after it have no effect until it runs again. The tests look at which
// elements yield quads and in what order, at the position and alpha of plates, and at where
// batches are split.
constexpr float kLayoutHeight = 1000;  // 100 layout units per world unit
// The same factor AddCanvas sets as the canvas's scale, so expected world positions are layout
// values times this.
constexpr float kWorldPerLayout = 2 * Camera::kHalfHeight / kLayoutHeight;

class UiGeometryTest : public ::testing::Test {
 protected:
  Image& Plate(GameObject& parent, Vec2 at, Vec2 size, Color color) {
    auto& image = AddUi(parent, at, size).Add<Image>();
    image.color = color;
    return image;
  }
  Text& Label(GameObject& parent, const char* text, Color color) {
    auto& label = AddUi(parent, {0, 0}, {200, 50}).Add<Text>();
    label.text = text;
    label.color = color;
    label.fontSize = 40;
    return label;
  }
  void Collect() {
    engine.FillDrawList(list);
    geometry.Collect(list, atlas);
  }
  // A quad is two triangles of six vertices in all, so quad 2 starts at vertex 12.
  const UiVertex& QuadStart(size_t quad) const { return geometry.vertices()[quad * 6]; }

  EngineHost engine{MemoryServices()};
  FontAtlas atlas{FindUiFonts()};
  // Refers to an object the engine owns, and its initializer uses the engine, so engine must be
  // declared first.
  GameObject& canvas = AddCanvas(engine, kLayoutHeight);
  DrawList list;
  UiGeometry geometry;
};

TEST_F(UiGeometryTest, DrawsActiveObjectsDepthFirstImageBeforeText) {
  GameObject& first = AddUi(canvas, {0, 0}, {100, 100});
  first.Add<Image>().color = {1, 0, 0};
  Label(first, "I", {0, 1, 0});
  Plate(first, {0, 0}, {10, 10}, {0, 0, 1});
  Plate(canvas, {0, 0}, {10, 10}, {1, 1, 0}).gameObject().SetActive(false);
  GameObject& inactiveParent = AddUi(canvas, {0, 0}, {10, 10});
  Plate(inactiveParent, {0, 0}, {10, 10}, {1, 0, 1});
  inactiveParent.SetActive(false);
  auto bare = engine.NewObject("no rect");  // no UiRect: not drawn, its children are
  GameObject& group = canvas.AddChild(std::move(bare));
  // This grey image must yield no quad, since its object has no rect to place it by, while the
  // white plate below it still does.
  group.Add<Image>().color = {0.5f, 0.5f, 0.5f};
  Plate(group, {0, 0}, {10, 10}, {1, 1, 1});
  Collect();

  ASSERT_EQ(geometry.quadCount(), 4u);  // red plate, "I", blue plate, white plate
  EXPECT_EQ(QuadStart(0).r, 1);
  EXPECT_EQ(QuadStart(0).fill, float(UiFill::Solid));
  EXPECT_EQ(QuadStart(1).g, 1);
  EXPECT_EQ(QuadStart(1).fill, float(UiFill::Glyph));
  EXPECT_EQ(QuadStart(2).b, 1);
  EXPECT_EQ(QuadStart(2).r, 0);
  EXPECT_EQ(QuadStart(3).r, 1);
  EXPECT_EQ(QuadStart(3).g, 1);

  canvas.SetActive(false);
  Collect();
  // Also shows that Collect starts afresh: the four quads of the first pass are gone.
  EXPECT_EQ(geometry.quadCount(), 0u);
}

TEST_F(UiGeometryTest, PlacesPlatesWithFillAlphaAndShape) {
  GameObject& group = AddUi(canvas, {100, -200}, {400, 100});
  group.Get<UiRect>()->alpha = 0.5f;
  Image& bar = Plate(group, {0, 0}, {400, 100}, {1, 1, 1, 0.8f});
  // The rect spans 400 layout units around x = 100, from -100 to 300. A quarter of it is 100 units
  // from the left edge, so the quad runs from -100 to 0.
  bar.fillAmount = 0.25f;
  bar.shape = ImageShape::Rounded;
  bar.cornerRadius = 20;
  Plate(group, {0, 0}, {300, 100}, {1, 1, 1}).shape = ImageShape::Circle;
  // This plate, fully transparent, and the next, with nothing filled, yield no quads, which leaves
  // two of the four.
  Plate(group, {0, 0}, {10, 10}, {1, 1, 1, 0});
  Plate(group, {0, 0}, {10, 10}, {1, 1, 1}).fillAmount = 0;
  Collect();

  ASSERT_EQ(geometry.quadCount(), 2u);
  const UiVertex* v = &geometry.vertices()[0];
  // Takes the extremes of the six vertices, so the test does not depend on their order.
  float left = v[0].x, right = v[0].x, bottom = v[0].y, top = v[0].y;
  for (int i = 1; i < 6; ++i) {
    left = std::min(left, v[i].x), right = std::max(right, v[i].x);
    bottom = std::min(bottom, v[i].y), top = std::max(top, v[i].y);
  }
  const float cx = 100 * kWorldPerLayout, cy = -200 * kWorldPerLayout;
  EXPECT_NEAR(left, cx - 200 * kWorldPerLayout, 1e-5f);
  EXPECT_NEAR(right, cx - 100 * kWorldPerLayout, 1e-5f);  // a quarter of the width
  EXPECT_NEAR(bottom, cy - 50 * kWorldPerLayout, 1e-5f);
  EXPECT_NEAR(top, cy + 50 * kWorldPerLayout, 1e-5f);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(v[i].localX, v[i].x - cx, 1e-5f);  // measured from the whole rect
    EXPECT_NEAR(v[i].halfX, 200 * kWorldPerLayout, 1e-5f);
    // The group's alpha of 0.5 times the bar's own 0.8.
    EXPECT_NEAR(v[i].a, 0.4f, 1e-6f);
    EXPECT_LE(v[i].u, 0.25f + 1e-6f);
  }
  EXPECT_EQ(v[0].shape, float(UiShape::Rounded));
  EXPECT_NEAR(v[0].radius, 20 * kWorldPerLayout, 1e-6f);
  EXPECT_EQ(QuadStart(1).shape, float(UiShape::Ellipse));
}

TEST_F(UiGeometryTest, BatchesBreakOnlyWhereTheTextureChanges) {
  auto pictureA = std::make_shared<Picture>(Picture{"a", 1, 1, {255, 0, 0, 255}});
  auto pictureB = std::make_shared<Picture>(Picture{"b", 1, 1, {0, 255, 0, 255}});
  enum Item { Solid, Glyph, PicA, PicB };
  struct Case {
    const char* name;
    std::vector<Item> items;
    std::vector<UiTexture> batches;
  };
  // A plain plate needs no texture and joins whatever batch is open, so in the second case it
  // shares the picture's batch. Two different pictures need two batches even though both have the
  // kind Picture.
  const Case cases[] = {
      {"plates and labels share the atlas", {Solid, Glyph, Solid, Glyph, Solid}, {UiTexture::Atlas}},
      {"a picture then a label", {Solid, PicA, Glyph}, {UiTexture::Picture, UiTexture::Atlas}},
      {"one picture twice with plates", {PicA, Solid, PicA}, {UiTexture::Picture}},
      {"two pictures", {PicA, PicB, Glyph}, {UiTexture::Picture, UiTexture::Picture, UiTexture::Atlas}},
      {"only plates", {Solid, Solid}, {UiTexture::None}},
  };
  for (const Case& c : cases) {
    GameObject& root = AddUi(canvas, {0, 0}, {100, 100});
    for (Item item : c.items) {
      if (item == Glyph) Label(root, "x", {1, 1, 1});
      else Plate(root, {0, 0}, {50, 50}, {1, 1, 1}).picture = item == PicA ? pictureA : item == PicB ? pictureB : nullptr;
    }
    Collect();
    ASSERT_EQ(geometry.batches().size(), c.batches.size()) << c.name;
    size_t next = 0;
    for (size_t i = 0; i < c.batches.size(); ++i) {
      EXPECT_EQ(geometry.batches()[i].texture, c.batches[i]) << c.name << " batch " << i;
      // Batches must follow one another without gap or overlap, and together cover the whole
      // vertex list.
      EXPECT_EQ(geometry.batches()[i].first, next) << c.name << " batch " << i;
      next += geometry.batches()[i].count;
    }
    EXPECT_EQ(next, geometry.vertices().size()) << c.name;
    // The canvas is shared by the cases, so this one's elements are hidden before the next is
    // collected.
    root.SetActive(false);
  }
}

}  // namespace
}  // namespace snipnet::test
