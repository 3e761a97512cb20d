// Draws small scenes through the real window and checks the saved pixels.
#include <algorithm>
#include <filesystem>

#include "backends/desktop/desktop_window.h"
#include "desktop_test_support.h"

namespace snipnet::test {
namespace {

// Builds small scenes with the engine API, draws them through a real window and checks either the
// pixels of the saved screenshot or the draw statistics. The fixture opens window and engine
// together; Shoot runs a frame, draws, saves and reads the PNG back, and PixelAt looks up the
// colour at a world position. The scene test runs once for each kind of OpenGL context. The others
// cover batching, screenshot errors and a window that is not showing.
constexpr int kWidth = 270, kHeight = 480;  // 48 pixels per world unit
constexpr float kLayoutHeight = 1920;       // 192 layout units per world unit
constexpr float kLayoutPerWorld = kLayoutHeight / (2 * Camera::kHalfHeight);
const Color kBackground{0.08f, 0.12f, 0.20f, 1};

// Turns world units into canvas layout units, so UI can be placed by the same coordinates as
// meshes: (0, -3.5) becomes (0, -672).
Vec2 Layout(float worldX, float worldY) { return {worldX * kLayoutPerWorld, worldY * kLayoutPerWorld}; }

class DesktopRender : public ::testing::Test {
 protected:
  void SetUp() override { Open(true); }

  void Open(bool allowOpenGlEs) {
    SNIPNET_REQUIRE_DISPLAY();
    window = std::make_unique<DesktopWindow>(
        DesktopWindowOptions{"render test", kWidth, kHeight, false, allowOpenGlEs});
    engine = std::make_unique<EngineHost>(MemoryServices());
    engine->camera().backgroundColor = kBackground;
    // Gives the engine the window's drawable size before the first frame; the camera's mapping to
    // pixels depends on it.
    window->PumpEvents(*engine);
  }

  // Draws one frame, saves it and reads it back.
  Png Shoot(const std::string& name) {
    // A step of zero seconds updates the scene without letting game time pass.
    engine->Frame(0);
    window->Draw(*engine);
    const std::string path = std::string(SNIPNET_TEST_TMP) + "/" + name;
    std::string error;
    EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
    return ReadPng(path);
  }

  Rgba PixelAt(const Png& png, float worldX, float worldY) const {
    // With 48 pixels per unit and the origin at the top-left, world (-2, 1.5) is pixel (135 - 96,
    // 240 - 72) = (39, 168).
    const Vec2 p = engine->camera().WorldToScreen({worldX, worldY, 0});
    // Clamping keeps a point on or past the screen's edge within the image, since At does no
    // bounds check.
    return png.At(std::clamp(int(p.x), 0, png.width - 1), std::clamp(int(p.y), 0, png.height - 1));
  }

  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<EngineHost> engine;
};

// The same scene through either context: the ES 3.0 one WebGL 2 matches,
// and the desktop GL 3.3 core fallback with its own shader dialect.
class DesktopRenderEitherContext : public DesktopRender, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

// GoogleTest allows only letters, digits and underscores in these names, and they must differ from
// each other.
std::string ContextName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "OpenGlEs3" : "OpenGl33Core"; }
INSTANTIATE_TEST_SUITE_P(Contexts, DesktopRenderEitherContext, ::testing::Values(true, false), ContextName);

TEST_P(DesktopRenderEitherContext, DrawsMeshesLinesAndUiWhereTheSceneSaysSo) {
  // Makes sure the requested context was really obtained; otherwise both runs could test the same
  // one.
  ASSERT_EQ(window->usesOpenGlEs(), GetParam());
  ASSERT_EQ(engine->camera().pixelWidth(), kWidth);
  Engine& e = *engine;
  const Color red{0.85f, 0.15f, 0.1f}, green{0.1f, 0.7f, 0.25f}, grey{0.6f, 0.6f, 0.6f};
  const Color blue{0.1f, 0.2f, 0.9f}, yellow{0.95f, 0.85f, 0.1f};
  AddMesh(e, nullptr, MeshKind::Sphere, std::make_shared<Material>("red", red), {-2, 1.5f, 0}, {1.5f, 1.5f, 1.5f});
  AddMesh(e, nullptr, MeshKind::Sphere, std::make_shared<Material>("green", green), {2, 1.5f, 0}, {1.5f, 1.5f, 1.5f});
  AddRod(e, std::make_shared<Material>("grey", grey), {-2, 1.5f, 0}, {2, 1.5f, 0}, 0.1f);
  // A far blue ball behind a near yellow one: nearer (smaller z) is in front.
  AddMesh(e, nullptr, MeshKind::Sphere, std::make_shared<Material>("blue", blue), {0, -0.5f, 5}, {2, 2, 2});
  AddMesh(e, nullptr, MeshKind::Sphere, std::make_shared<Material>("yellow", yellow), {0, -0.5f, -1});
  GameObject& hidden = e.AddRoot(e.NewObject("hidden"));
  // Only the parent is switched off. The magenta ball below stays active itself, so its absence
  // shows that drawing respects inactive parents.
  hidden.SetActive(false);
  AddMesh(e, &hidden, MeshKind::Sphere, std::make_shared<Material>("magenta", Color{1, 0, 1}), {-2, -0.5f, 0}, {1.5f, 1.5f, 1.5f});
  auto lineObject = e.NewObject("line");
  auto& line = lineObject->Add<LineRenderer>();
  line.SetPositions({-3, -2, 0}, {3, -2, 0});
  line.startColor = {1, 0, 0};
  line.endColor = {0, 0, 1};
  line.width = 0.3f;
  e.AddRoot(std::move(lineObject));

  GameObject& canvas = AddCanvas(e, kLayoutHeight);
  GameObject& plate = AddUi(canvas, Layout(0, -3.5f), {800, 240});
  auto& plateImage = plate.Add<Image>();
  plateImage.color = {0.95f, 0.9f, 0.6f};
  plateImage.shape = ImageShape::Rounded;
  plateImage.cornerRadius = 40;
  auto& label = AddUi(plate, {0, 0}, {800, 240}).Add<Text>();
  label.text = "Snipnet 42";
  label.color = {0, 0, 0};
  label.fontSize = 100;
  GameObject& faded = AddUi(canvas, Layout(0, 4.2f), {400, 100});
  // The alpha is set on the group and not on its white child. White at half strength over the
  // background gives (0.08 + 1) / 2 = 0.54 for red, and likewise 0.56 and 0.6.
  faded.Get<UiRect>()->alpha = 0.5f;
  AddUi(faded, {0, 0}, {400, 100}).Add<Image>().color = {1, 1, 1};
  auto& half = AddUi(canvas, Layout(0, 3), {800, 60}).Add<Image>();
  // The bar is 800 / 192, about 4.17 units wide and centred, so x = -1 falls in the filled left
  // half and x = 1 in the empty right half.
  half.fillAmount = 0.5f;
  AddUi(canvas, Layout(2, 1.9f), {40, 40}).Add<Image>().color = {1, 1, 1};
  auto picture = std::make_shared<Picture>();
  picture->width = picture->height = 2;  // red, green / blue, white; row 0 on top
  picture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // 96 layout units are half a world unit, or 24 pixels, so each of the four texels covers 12. The
  // samples at 0.19 units lie about 9 pixels from the centre, away from the seams between colours.
  AddUi(canvas, Layout(2.5f, 4.2f), {96, 96}).Add<Image>().picture = picture;

  // Each context saves under its own name, so one run does not overwrite the other's picture.
  const Png png = Shoot(GetParam() ? "desktop_scene.png" : "desktop_scene_gl33.png");
  ASSERT_EQ(png.width, kWidth);
  ASSERT_EQ(png.height, kHeight);
  const Rgba bg = ToRgba(kBackground);
  struct Expect {
    const char* what;
    float x, y;
    Rgba color;
    int tolerance;
  };
  // The rounded corner point is inside the plate's rectangle, whose corner is at about (-2.08,
  // -2.88). It is about 0.26 from the centre of the corner's arc, more than the radius of 40 / 192
  // = 0.21, so the background must show.
  const Expect expectations[] = {
      {"empty corner", -2.6f, 4.8f, bg, 2},
      {"red sphere centre", -2, 1.5f, ToRgba(red), 5},
      {"green sphere centre", 2, 1.5f, ToRgba(green), 5},
      {"rod between them", 0, 1.5f, ToRgba(grey), 8},
      {"near ball over far ball", 0, -0.5f, ToRgba(yellow), 5},
      {"sphere under an inactive parent", -2, -0.5f, bg, 2},
      {"plate beside its label", -1.9f, -3.5f, ToRgba({0.95f, 0.9f, 0.6f}), 3},
      {"rounded corner cut away", -2.06f, -2.9f, bg, 12},
      {"half-transparent group", 0, 4.2f, ToRgba({0.54f, 0.56f, 0.6f}), 3},
      {"filled half of the bar", -1, 3, {255, 255, 255, 255}, 2},
      {"unfilled half of the bar", 1, 3, bg, 2},
      {"UI over a sphere", 2, 1.9f, {255, 255, 255, 255}, 2},
      {"picture top left", 2.5f - 0.19f, 4.2f + 0.19f, {255, 0, 0, 255}, 3},
      {"picture top right", 2.5f + 0.19f, 4.2f + 0.19f, {0, 255, 0, 255}, 3},
      {"picture bottom left", 2.5f - 0.19f, 4.2f - 0.19f, {0, 0, 255, 255}, 3},
      {"picture bottom right", 2.5f + 0.19f, 4.2f - 0.19f, {255, 255, 255, 255}, 3},
  };
  for (const Expect& x : expectations) {
    const Rgba got = PixelAt(png, x.x, x.y);
    EXPECT_TRUE(Near(got, x.color, x.tolerance))
        << x.what << ": got " << Describe(got) << ", want " << Describe(x.color);
  }
  // This point is beside the yellow ball but still on the larger blue one behind it. Blue only has
  // to lead the other channels by 60, so the exact shade is left open.
  const Rgba farBall = PixelAt(png, 0.8f, -0.5f);
  EXPECT_TRUE(farBall.b > farBall.r + 60 && farBall.b > farBall.g + 60) << Describe(farBall);
  // The line runs past both screen edges, so the samples lie just inside them. At x = -2.8 the
  // blend is 0.2 / 6, about 3 percent blue, hence limits and not exact colours.
  const Rgba lineStart = PixelAt(png, -2.8f, -2), lineEnd = PixelAt(png, 2.8f, -2);
  EXPECT_TRUE(lineStart.r > 200 && lineStart.b < 60) << Describe(lineStart);
  EXPECT_TRUE(lineEnd.b > 200 && lineEnd.r < 60) << Describe(lineEnd);

  // The label: dark ink inside the plate, centred on it both ways.
  const Vec2 plateTopLeft = e.camera().WorldToScreen({-400 / kLayoutPerWorld, -3.5f + 120 / kLayoutPerWorld, 0});
  const Vec2 plateBottomRight = e.camera().WorldToScreen({400 / kLayoutPerWorld, -3.5f - 120 / kLayoutPerWorld, 0});
  int ink = 0, minX = kWidth, maxX = 0, minY = kHeight, maxY = 0;
  for (int y = int(plateTopLeft.y); y < int(plateBottomRight.y); ++y)
    for (int x = int(plateTopLeft.x); x < int(plateBottomRight.x); ++x) {
      const Rgba c = png.At(x, y);
      if (c.r + c.g + c.b > 150) continue;
      ++ink;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  const Vec2 plateCentre = e.camera().WorldToScreen({0, -3.5f, 0});
  EXPECT_GT(ink, 300);
  EXPECT_NEAR((minX + maxX) / 2.0, plateCentre.x, 4);
  EXPECT_NEAR((minY + maxY) / 2.0, plateCentre.y, 6);
  EXPECT_GT(maxX - minX, 100);  // ten glyphs of half a world unit
}

TEST_F(DesktopRender, OneDrawCallForTheFlatShapesAndOneForTheSolids) {
  struct Case {
    const char* name;
    std::vector<std::pair<MeshKind, int>> kinds;  // mesh and material index, cycled over 10000 objects
    int inactiveEvery;                            // every n-th object under an inactive parent; 0 for none
    int drawCalls;
    size_t instances;
  };
  // Spheres and rods share one draw call whatever their materials; discs, quads and rings share
  // the other. In the last row the odd indices are all quads and all go under the inactive parent,
  // leaving 5000 spheres and a single call.
  const Case cases[] = {
      {"ten thousand spheres of one material", {{MeshKind::Sphere, 0}}, 0, 1, 10000},
      {"spheres and rods of two materials, interleaved",
       {{MeshKind::Sphere, 0}, {MeshKind::Sphere, 1}, {MeshKind::Rod, 0}, {MeshKind::Rod, 1}}, 0, 1, 10000},
      {"every kind of mesh", {{MeshKind::Sphere, 0}, {MeshKind::Rod, 1}, {MeshKind::Disc, 1}, {MeshKind::Quad, 0},
                              {MeshKind::Ring, 1}}, 0, 2, 10000},
      {"inactive objects are not drawn", {{MeshKind::Sphere, 0}, {MeshKind::Quad, 1}}, 2, 1, 5000},
  };
  for (const Case& c : cases) {
    // A fresh engine for each case keeps the previous 10000 objects out of the counts; it then
    // needs the pump to learn the window's size.
    engine = std::make_unique<EngineHost>(MemoryServices());
    window->PumpEvents(*engine);
    const MaterialPtr materials[] = {std::make_shared<Material>("a", Color{1, 0, 0}),
                                     std::make_shared<Material>("b", Color{0, 1, 0})};
    GameObject& off = engine->AddRoot(engine->NewObject("off"));
    off.SetActive(false);
    for (int i = 0; i < 10000; ++i) {
      const auto [mesh, material] = c.kinds[size_t(i) % c.kinds.size()];
      GameObject* parent = c.inactiveEvery && i % c.inactiveEvery == 1 ? &off : nullptr;
      // Lays out a grid of 100 x 100: i = 1234 lands at x = 3.4 - 5 = -1.6, y = 1.2 - 5 = -3.8.
      // Columns reach from -5 to 4.9 while the view ends near 2.8 on each side, so the expected
      // counts include objects outside the view.
      AddMesh(*engine, parent, mesh, materials[material], {float(i % 100) / 10 - 5, float(i / 100) / 10 - 5, 0},
              {0.05f, 0.05f, 0.05f});
    }
    window->Draw(*engine);
    EXPECT_EQ(window->lastFrameStats().meshDrawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(window->lastFrameStats().meshInstances, c.instances) << c.name;
  }
}

TEST_F(DesktopRender, ScreenshotFailuresAreReported) {
  std::string error;
  // Nothing has been drawn yet, so there is no picture to save even though the path is fine.
  EXPECT_FALSE(window->SaveScreenshot(std::string(SNIPNET_TEST_TMP) + "/never.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;

  // With a frame drawn, only the missing folder can make the next save fail.
  window->Draw(*engine);
  const std::string badPath = std::string(SNIPNET_TEST_TMP) + "/no/such/folder/shot.png";
  // Cleared so that the first message cannot stand in for the second.
  error.clear();
  EXPECT_FALSE(window->SaveScreenshot(badPath, error));
  EXPECT_NE(error.find(badPath), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(badPath));
}

// A window loop draws nothing while its window is hidden; the game goes on.
TEST_F(DesktopRender, AWindowLoopDrawsNothingWhileHidden) {
  ASSERT_FALSE(window->showing()) << "the fixture's window is hidden";
  for (int i = 0; i < 3; ++i) {
    engine->Frame(1.0 / 60);
    // Unlike Draw, which the other tests use on this same hidden window, PresentFrame leaves no
    // picture behind when the window is not showing. The error below proves that.
    window->PresentFrame(*engine);
  }
  std::string error;
  EXPECT_FALSE(window->SaveScreenshot(std::string(SNIPNET_TEST_TMP) + "/hidden.png", error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;
  // All three frames still counted, so the game advanced although nothing was drawn.
  EXPECT_EQ(engine->time().frame(), 3);
}

}  // namespace
}  // namespace snipnet::test
