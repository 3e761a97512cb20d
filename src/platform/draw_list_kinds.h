#pragma once
// The plain kinds both the scene's components and the draw list name: mesh
// shapes, image shapes, text alignment, pictures, and the camera's fixed
// half-height. Nothing of the scene graph, so that a renderer can speak of
// them without it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace snipnet {

// World units from the middle of the view to its top edge.
constexpr float kCameraHalfHeight = 5.0f;

// Built-in meshes, all centred on the object's origin:
// Sphere (radius 0.5), Rod (cylinder of radius 0.5 along y, 2 long),
// Disc (circle of radius 0.5 facing the camera), Quad (1 x 1 facing the camera),
// Ring (the rim of a Disc, from radius 0.34 to 0.5).
enum class MeshKind { Sphere, Rod, Disc, Quad, Ring };

// An RGBA picture (premultiplied alpha not assumed), row 0 at the top.
struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};
using PicturePtr = std::shared_ptr<const Picture>;

enum class ImageShape { Rect, Rounded, Circle };

enum class TextAlign { Left, Center, Right };

}  // namespace snipnet
