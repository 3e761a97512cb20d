// A hand-built draw list drawn by the renderer alone, no engine: colours where
// the shapes are, solids in depth order, the UI over the playfield.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/desktop/gl_context.h"
#include "backends/desktop/sdl_video.h"
#include "backends/desktop/ui_fonts.h"
#include "backends/gl/gl_renderer.h"
#include "platform/draw_list.h"

namespace snipnet {
namespace {

// Opens a GL context on a hidden SDL window, renders small hand-filled draw lists into a 200 by
// 400 frame, and compares the pixels read back with the colours expected there. A test fills the
// fixture's list, calls Draw, then samples the frame with At in world coordinates. At reads what
// the last Draw stored, so a change to the list shows only after another Draw. Without an X
// display the tests are skipped.
constexpr int kWidth = 200, kHeight = 400;  // 40 pixels per world unit
const Color kBackground{0.1f, 0.1f, 0.3f, 1};

// A hidden window's context, as the game's window gets one.
class HiddenContext {
 public:
  // Runs while the fixture is being constructed, before SetUp can skip the test, so a runtime
  // error on the way is kept as text instead of thrown.
  HiddenContext() {
    if (!video_.ok()) return;
    try {
      dialect_ = OpenGlContext({"draw list test", 64, 64, SDL_WINDOW_HIDDEN}, window_, context_);
      functions_ = gl::LoadFunctions(SDL_GL_GetProcAddress);
    } catch (const std::runtime_error& e) {
      error_ = e.what();
    }
  }
  bool ok() const { return bool(context_); }
  const std::string& error() const { return error_; }
  const gl::Functions& functions() const { return functions_; }
  gl::Dialect dialect() const { return dialect_; }

 private:
  // Members are destroyed in reverse order: the context first, then the window, and SDL's video
  // last, which the other two depend on.
  SdlVideo video_;
  SdlWindowPtr window_;
  SdlContextPtr context_;
  gl::Functions functions_;
  gl::Dialect dialect_ = gl::Dialect::Es300;
  std::string error_;
};

struct Rgb {
  int r, g, b;
  int brightness() const { return r + g + b; }
};

Rgb Byte(Color c) {
  auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

void AddMesh(DrawList& list, MeshKind kind, Vec3 at, Vec3 euler, Vec3 scale, Color color) {
  DrawMesh& mesh = list.meshes.Add();
  ComposeModelMatrix(at, Quat::FromEuler(euler), scale, mesh.model);
  mesh.color = color;
  mesh.kind = kind;
}

void AddPlate(DrawList& list, Vec2 center, Vec2 half, Color color, ImageShape shape = ImageShape::Rect,
              float cornerRadius = 0) {
  DrawImage& image = list.AddImage();
  image = {center, half, color, 1, shape, cornerRadius, nullptr};
}

class DrawListRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    ASSERT_TRUE(context.ok()) << context.error();
    renderer = std::make_unique<GlRenderer>(context.functions(), context.dialect(), FindUiFonts());
    list.background = kBackground;
  }

  void Draw() {
    renderer->Render(list, kWidth, kHeight);
    int width = 0, height = 0;
    std::string error;
    ASSERT_TRUE(renderer->ReadLastFrame(pixels, width, height, error)) << error;
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
  }

  // The pixel over a world point (the view is 5 world units wide, 10 tall).
  Rgb At(float x, float y) const {
    // Rows run from the top, so y is flipped: (1.25, 2.5) gives px = 1.5 * 0.5 * 200 = 150 and py
    // = 0.5 * 0.5 * 400 = 100. Points must lie inside the view: x = 2.5 gives 200, one past the
    // row's last pixel.
    const int px = int((x / 2.5f + 1) * 0.5f * kWidth), py = int((1 - y / 5) * 0.5f * kHeight);
    const size_t i = (size_t(py) * kWidth + size_t(px)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  // Declared before the renderer and so destroyed after it: the renderer still has its context
  // while it is torn down.
  HiddenContext context;
  std::unique_ptr<GlRenderer> renderer;
  DrawList list;
  std::vector<uint8_t> pixels;
};

TEST_F(DrawListRender, DrawsEachKindOfEntryWhereItLies) {
  AddMesh(list, MeshKind::Sphere, {-1.2f, 3.2f, 0}, {}, {1, 1, 1}, {1, 0, 0, 1});
  AddMesh(list, MeshKind::Rod, {0, 0, 0}, {0, 0, 90}, {0.4f, 1.5f, 0.4f}, {1, 1, 0, 1});  // along x
  list.lines.Add() = {{-2, -2.2f, 0}, {2, -2.2f, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}, 0.16f};
  list.rings.Add() = {{1.2f, -3.6f, 0}, {1, 1, 1, 1}, 0.3f};
  AddPlate(list, {0, 1.2f}, {1.5f, 0.5f}, {1, 0.5f, 0, 1}, ImageShape::Rounded, 0.4f);
  DrawText& label = list.AddText();
  label = {{1.2f, -0.8f}, {0.8f, 0.4f}, 0.6f, TextAlign::Center, true, {1, 1, 1, 1}, "HI"};
  Draw();

  EXPECT_TRUE(Near(At(-2.3f, 4.7f), Byte(kBackground), 2));
  const Rgb sphere = At(-1.2f, 3.2f);
  // For solids and lines the checks ask only which channel leads, by more than 80 of 255, and
  // leave the exact shade open.
  EXPECT_GT(sphere.r, sphere.g + 80);
  EXPECT_GT(sphere.r, sphere.b + 80);
  const Rgb rod = At(-1, 0);
  EXPECT_GT(rod.r, rod.b + 80);
  EXPECT_GT(rod.g, rod.b + 80);
  EXPECT_TRUE(Near(At(-1, 0.4f), Byte(kBackground), 2));  // the rod is 0.4 thick
  // The line runs from red to blue.
  const Rgb lineStart = At(-1.8f, -2.2f), lineEnd = At(1.8f, -2.2f);
  EXPECT_GT(lineStart.r, lineStart.b + 80);
  EXPECT_GT(lineEnd.b, lineEnd.r + 80);
  EXPECT_TRUE(Near(At(0, -1.9f), Byte(kBackground), 2));
  // The ring is a rim some way out from its centre, which it leaves uncovered.
  EXPECT_GT(At(1.2f + 0.561f, -3.6f).brightness(), Byte(kBackground).brightness() + 150);
  EXPECT_TRUE(Near(At(1.2f, -3.6f), Byte(kBackground), 2));
  // The plate is orange, but not in its rounded-off corners.
  EXPECT_TRUE(Near(At(0, 1.2f), Byte({1, 0.5f, 0, 1}), 3));
  // The plate's corner is at (1.5, 1.7) and its arc of radius 0.4 is centred on (1.1, 1.3). This
  // point is 0.36 from that centre on both axes, about 0.51 away, so it falls outside the arc.
  EXPECT_TRUE(Near(At(1.46f, 1.66f), Byte(kBackground), 2));
  EXPECT_TRUE(Near(At(1.3f, 1.2f), Byte({1, 0.5f, 0, 1}), 3));
  // The label's glyphs are white within its box, nothing of them outside.
  int white = 0;
  // Steps of 0.025 units are about one pixel, so this scans the label's whole box. The tolerance
  // of 10 leaves out glyph edges blended with the background.
  for (float x = 0.4f; x < 2.0f; x += 0.025f)
    for (float y = -1.2f; y < -0.4f; y += 0.025f) white += Near(At(x, y), {255, 255, 255}, 10);
  EXPECT_GT(white, 50);
  EXPECT_TRUE(Near(At(0.45f, -0.45f), Byte(kBackground), 2));
  EXPECT_TRUE(Near(At(1.95f, -1.15f), Byte(kBackground), 2));
}

TEST_F(DrawListRender, TheNearerSolidHidesTheFartherWhateverTheirOrder) {
  const Color nearBlue{0, 0, 1, 1}, farGreen{0, 1, 0, 1};
  // Both orders are drawn because painting in list order alone would already pass with the far
  // sphere first. The smaller z is the nearer one.
  for (const bool nearFirst : {true, false}) {
    list.meshes.clear();
    const Vec3 nearAt{0.6f, 3.2f, -1}, farAt{1.2f, 3.2f, 1};
    AddMesh(list, MeshKind::Sphere, nearFirst ? nearAt : farAt, {}, {1, 1, 1}, nearFirst ? nearBlue : farGreen);
    AddMesh(list, MeshKind::Sphere, nearFirst ? farAt : nearAt, {}, {1, 1, 1}, nearFirst ? farGreen : nearBlue);
    Draw();
    // x = 1.0 is 0.4 from the near centre and 0.2 from the far one, where both spheres reach; x =
    // 1.5 is 0.9 from the near centre, beyond its edge.
    const Rgb overlap = At(1.0f, 3.2f), farOnly = At(1.5f, 3.2f);
    EXPECT_GT(overlap.b, overlap.g + 80) << "near first: " << nearFirst;
    EXPECT_GT(farOnly.g, farOnly.b + 80) << "near first: " << nearFirst;
  }
}

TEST_F(DrawListRender, TheUiCoversThePlayfieldAndLaterElementsCoverEarlierOnes) {
  AddMesh(list, MeshKind::Sphere, {-1.2f, 3.2f, -50}, {}, {1, 1, 1}, {1, 0, 0, 1});  // as near as can be
  AddPlate(list, {-1.2f, 3.2f}, {0.15f, 0.15f}, {1, 1, 1, 1});
  AddPlate(list, {-1, -0.8f}, {0.4f, 0.4f}, {1, 0, 0, 1});
  AddPlate(list, {-0.6f, -0.8f}, {0.4f, 0.4f}, {0, 1, 0, 1});
  Draw();

  EXPECT_TRUE(Near(At(-1.2f, 3.2f), {255, 255, 255}, 3));
  // The plate reaches 0.15 from the shared centre, so 0.3 is past it but still on the sphere.
  const Rgb sphereBeside = At(-1.2f + 0.3f, 3.2f);
  EXPECT_GT(sphereBeside.r, sphereBeside.g + 80);
  EXPECT_TRUE(Near(At(-1.3f, -0.8f), {255, 0, 0}, 3));
  EXPECT_TRUE(Near(At(-0.8f, -0.8f), {0, 255, 0}, 3));  // where the two overlap
}

}  // namespace
}  // namespace snipnet
