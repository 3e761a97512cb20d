#pragma once
// What the renderer draws: meshes with shared materials, two-point lines and
// the camera. The game only sets colours, materials and placements.
#include <memory>
#include <string>

#include "platform/draw_list_kinds.h"
#include "platform/object.h"

namespace snipnet {

// A shared material: recolouring it recolours every renderer that uses it.
struct Material {
  explicit Material(std::string n, Color c = {}) : name(std::move(n)), color(c) {}
  std::string name;
  Color color;
};
using MaterialPtr = std::shared_ptr<Material>;

class MeshRenderer : public Component {
 public:
  MeshRenderer(MeshKind m, MaterialPtr mat) : mesh(m), material(std::move(mat)) {}
  MeshKind mesh;
  MaterialPtr material;  // swap to change the look of this one object
};

// A straight line between two world points, drawn with a colour gradient.
class LineRenderer : public Component {
 public:
  Vec3 start{}, end{};
  Color startColor{}, endColor{};
  float width = 0.05f;  // world units
  void SetPositions(Vec3 a, Vec3 b) { start = a; end = b; }
};

// The single orthographic camera, looking along +z.
class Camera {
 public:
  static constexpr float kHalfHeight = kCameraHalfHeight;
  Color backgroundColor{0, 0, 0, 1};
  float aspect() const { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  // Pixel with the origin at the top-left <-> world point on the z = 0 plane.
  Vec2 ScreenToWorld(Vec2 pixelTopLeft) const;
  Vec2 WorldToScreen(Vec3 world) const;
  float pixelsPerWorldUnit() const { return height_ / (2 * kHalfHeight); }

 private:
  friend class EngineHost;  // sets the screen size
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace snipnet
