#pragma once
// The canvases as triangles in draw order: each canvas subtree depth-first,
// children in order, for every active object with a UiRect its Image, then its
// Text. Consecutive quads share a batch (one draw call) unless they need
// different textures: plain plates fit any batch, glyphs need the font atlas,
// a picture its own texture.
#include <cstddef>
#include <vector>

#include "backends/gl/font_atlas.h"
#include "backends/gl/text_layout.h"
#include "platform/effects.h"
#include "platform/ui.h"

namespace snipnet {

class EngineHost;

enum class UiFill { Solid = 0, Picture = 1, Glyph = 2 };
enum class UiShape { Rect = 0, Rounded = 1, Ellipse = 2 };

struct UiVertex {
  float x, y;                // world
  float u, v;                // picture: 0..1; glyph: atlas texels
  float r, g, b, a;
  float localX, localY;      // from the centre of the whole rect, world units
  float halfX, halfY;        // of the whole rect, before the fill clips it
  float radius;              // corner radius for Rounded, world units
  float fill, shape;         // UiFill, UiShape
};

enum class UiTexture { None, Atlas, Picture };

struct UiBatch {
  UiTexture texture = UiTexture::None;
  PicturePtr picture;  // for UiTexture::Picture
  size_t first = 0, count = 0;  // vertices
};

class UiGeometry {
 public:
  void Collect(const EngineHost& engine, FontAtlas& atlas);
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  size_t quadCount() const { return vertices_.size() / 6; }

 private:
  struct Plate {
    Vec2 center, half;         // whole rect
    float left, bottom, right, top;
    float u0, v0, u1, v1;
    Color color;
    float radius;
    UiFill fill;
    UiShape shape;
  };
  void Visit(const GameObject& object, FontAtlas& atlas);
  void AddImage(const UiRect& rect, const Image& image);
  void AddText(const UiRect& rect, const Text& text, FontAtlas& atlas, float pop);
  void AddQuad(const Plate& p, UiTexture texture, const PicturePtr& picture);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<GlyphQuad> glyphs_;  // scratch
  const Effects* effects_ = nullptr;  // the engine's, while collecting
};

// World units per layout unit of a rect's own sizes (corner radius, font size).
float LayoutUnitInWorld(const UiRect& rect);

}  // namespace snipnet
