#pragma once
// Shared pieces of the desktop backend tests: scene building with the engine
// API, skipping when there is no display, and reading saved PNGs back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "platform/engine_host.h"

namespace snipnet::test {

#define SNIPNET_REQUIRE_DISPLAY()                                                  \
  do {                                                                             \
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))                       \
      GTEST_SKIP() << "needs an X display (run under xvfb-run)";                   \
  } while (0)

inline GameObject& AddMesh(Engine& engine, GameObject* parent, MeshKind mesh, MaterialPtr material,
                           Vec3 position, Vec3 scale = {1, 1, 1}) {
  auto object = engine.NewObject("mesh");
  object->setLocalPosition(position);
  object->setLocalScale(scale);
  object->Add<MeshRenderer>(mesh, std::move(material));
  return parent ? parent->AddChild(std::move(object)) : engine.AddRoot(std::move(object));
}

// A rod of the given radius whose ends lie on the two points.
inline GameObject& AddRod(Engine& engine, MaterialPtr material, Vec3 a, Vec3 b, float radius) {
  GameObject& rod = AddMesh(engine, nullptr, MeshKind::Rod, std::move(material), (a + b) / 2,
                            {2 * radius, Distance(a, b) / 2, 2 * radius});
  rod.setUp(b - a);
  return rod;
}

// A canvas whose layout is `layoutHeight` units tall over the camera's 10 world units.
inline GameObject& AddCanvas(Engine& engine, float layoutHeight) {
  auto canvas = engine.NewObject("canvas");
  const float s = 2 * Camera::kHalfHeight / layoutHeight;
  canvas->setLocalScale({s, s, s});
  canvas->Add<Canvas>();
  return engine.AddRoot(std::move(canvas));
}

inline GameObject& AddUi(GameObject& parent, Vec2 layoutPosition, Vec2 size) {
  auto object = parent.engine().NewObject("ui");
  object->setLocalPosition({layoutPosition.x, layoutPosition.y, 0});
  object->Add<UiRect>(size);
  return parent.AddChild(std::move(object));
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// A decoded PNG, top row first.
struct Png {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Rgba At(int x, int y) const {
    const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// Reads a PNG; an empty result when the file is missing or not a PNG.
Png ReadPng(const std::string& path);

inline Rgba ToRgba(Color c) {
  auto byte = [](float v) { return int(v * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

inline bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgba c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace snipnet::test
