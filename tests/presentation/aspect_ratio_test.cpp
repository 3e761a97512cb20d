// The layout adapts once to the screen's aspect: root scale, swipe factor,
// the two groups of moved controls and the theme list's height.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "backends/headless/headless_services.h"
#include "cutting/cut.h"
#include "platform/engine_host.h"
#include "platform/ui.h"
#include "presentation/aspect_ratio.h"

namespace snipnet {
namespace {

struct Element {
  const char* name;
  Ref<GameObject> AspectRatio::*field;
  int sign;  // +1 moves up on a taller screen, -1 down, 0 for the theme list
};

constexpr std::array<Element, 29> kElements{{
    {"levelHunting", &AspectRatio::levelHunting, +1}, {"textScore", &AspectRatio::textScore, +1},
    {"money", &AspectRatio::money, +1},               {"pauseBut", &AspectRatio::pauseBut, -1},
    {"continie", &AspectRatio::continie, -1},         {"restart", &AspectRatio::restart, -1},
    {"exit", &AspectRatio::exit, -1},                 {"cup", &AspectRatio::cup, +1},
    {"textScore2", &AspectRatio::textScore2, +1},     {"money2", &AspectRatio::money2, +1},
    {"lockIn", &AspectRatio::lockIn, +1},             {"settings", &AspectRatio::settings, -1},
    {"copy", &AspectRatio::copy, -1},                 {"market", &AspectRatio::market, -1},
    {"back1", &AspectRatio::back1, -1},               {"colorsets", &AspectRatio::colorsets, 0},
    {"advertisement", &AspectRatio::advertisement, -1}, {"money3", &AspectRatio::money3, -1},
    {"buy", &AspectRatio::buy, -1},                   {"sound", &AspectRatio::sound, +1},
    {"music", &AspectRatio::music, +1},               {"hand", &AspectRatio::hand, +1},
    {"notifications", &AspectRatio::notifications, +1}, {"back2", &AspectRatio::back2, -1},
    {"rate", &AspectRatio::rate, -1},                 {"authors", &AspectRatio::authors, -1},
    {"restart2", &AspectRatio::restart2, -1},         {"exit2", &AspectRatio::exit2, -1},
    {"close", &AspectRatio::close, -1},
}};

constexpr float kRootScale = 0.0052083f;
constexpr Vec2 kListSize{900, 1200};
Vec3 StartPosition(size_t i) { return {10.0f + float(i), 100.0f + float(i), 3}; }

// A layout root with the 29 controls under it, a swipe and the layout adapter.
struct LayoutScene {
  std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>(MemoryServices());
  GameObject* root = nullptr;
  Cut* cut = nullptr;
  AspectRatio* ratio = nullptr;

  LayoutScene(int width, int height) {
    engine->SetScreenSize(width, height);
    root = &engine->AddRoot(engine->NewObject("canvas"));
    root->setLocalScale({kRootScale, kRootScale, 1});
    cut = &engine->AddRoot(engine->NewObject("cut")).Add<Cut>();
    ratio = &engine->AddRoot(engine->NewObject("aspect")).Add<AspectRatio>();
    ratio->canvas = root;
    cut->aspectRatio = ratio;  // the swipe measures the screen through the adapter's camera
    for (size_t i = 0; i < kElements.size(); ++i) {
      GameObject& e = root->AddChild(engine->NewObject(kElements[i].name));
      e.setLocalPosition(StartPosition(i));
      if (kElements[i].sign == 0) e.Add<UiRect>(kListSize);
      ratio->*kElements[i].field = &e;
    }
    engine->Frame(0.02);
  }
  GameObject& element(size_t i) const { return *(ratio->*kElements[i].field); }
};

struct Screen {
  int width, height;
  float e;       // height excess
  float a;       // layout root scale, 0 when unchanged
  float c;       // swipe factor
  double aTolerance, cTolerance;  // half a unit of the last digit given
};

TEST(AspectRatioTest, ScreensOfTheLayoutTable) {
  const std::array<Screen, 10> screens{{
      {1080, 1920, 0, 0, 191.9704f, 0, 5e-5},
      {720, 1280, 0, 0, 191.9704f, 0, 5e-5},
      {1080, 2160, 2, 0.0046282662f, 216.06363f, 5e-11, 5e-6},
      {1080, 2280, 3, 0.0043273377f, 231.08896f, 5e-11, 5e-6},
      {1080, 2340, 3.5f, 0.0041687307f, 239.88116f, 5e-11, 5e-6},
      {1080, 2400, 4, 0.0040016267f, 249.89838f, 5e-11, 5e-6},
      {1200, 1920, -1.6f, 0.0057909745f, 172.68251f, 5e-11, 5e-6},
      {1536, 2048, -4, 0.0069444319f, 144.00026f, 5e-11, 5e-6},
      // 9 / aspect within 0.05 of 16 rounds to no change at all.
      {1080, 1925, 0, 0, 191.9704f, 0, 5e-5},
      {1083, 1920, 0, 0, 191.9704f, 0, 5e-5},
  }};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    const LayoutScene scene(s.width, s.height);
    EXPECT_FLOAT_EQ(AspectRatio::HeightExcess(scene.engine->camera().aspect()), s.e);
    if (s.e == 0) {
      EXPECT_EQ(scene.root->localScale(), (Vec3{kRootScale, kRootScale, 1}));
    } else {
      EXPECT_NEAR(scene.root->localScale().x, s.a, s.aTolerance);
      EXPECT_EQ(scene.root->localScale().y, scene.root->localScale().x);
      EXPECT_EQ(scene.root->localScale().z, 1);
    }
    EXPECT_NEAR(scene.cut->LayoutUnitsPerWorldUnit(), s.c, s.cTolerance);

    const float offset = 60 * s.e;
    for (size_t i = 0; i < kElements.size(); ++i) {
      SCOPED_TRACE(kElements[i].name);
      const GameObject& e = scene.element(i);
      const Vec3 start = StartPosition(i);
      if (kElements[i].sign == 0) {
        EXPECT_EQ(e.localPosition(), start);
        EXPECT_EQ(e.Get<UiRect>()->size, (Vec2{kListSize.x, kListSize.y + 120 * s.e}));
      } else {
        EXPECT_EQ(e.localPosition(), (Vec3{start.x, start.y + float(kElements[i].sign) * offset, start.z}));
      }
    }
  }
}

TEST(AspectRatioTest, HeightExcessRoundsHalvesToEven) {
  // Screens whose excess is exactly a half tenth in single precision.
  struct Half { int width, height; float e; };
  const std::array<Half, 3> halves{{
      {100, 225, 4.2f},    // 4.25: the even tenth lies below
      {108, 153, -3.2f},   // -3.25: the even tenth lies toward zero
      {108, 183, -0.8f},   // -0.75: the even tenth lies away from zero
  }};
  for (const Half& h : halves) {
    const LayoutScene scene(h.width, h.height);
    EXPECT_FLOAT_EQ(AspectRatio::HeightExcess(scene.engine->camera().aspect()), h.e)
        << h.width << " x " << h.height;
    EXPECT_EQ(scene.element(0).localPosition().y, StartPosition(0).y + 60 * h.e);
  }
}

}  // namespace
}  // namespace snipnet
