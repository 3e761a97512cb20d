#pragma once
// The draw list's UI as triangles in its order: plates whole, labels laid out
// glyph by glyph. Consecutive quads share a batch (one draw call) unless they need
// different textures: plain plates fit any batch, glyphs need the font atlas,
// a picture its own texture.
#include <cstddef>
#include <vector>

#include "backends/gl/font_atlas.h"
#include "backends/gl/text_layout.h"
#include "platform/draw_list.h"

namespace snipnet {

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
  // Plates of no fill, size or alpha and labels of no text or alpha are left out.
  void Collect(const DrawList& list, FontAtlas& atlas);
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
  void AddImage(const DrawImage& image);
  void AddText(const DrawText& text, FontAtlas& atlas);
  void AddQuad(const Plate& p, UiTexture texture, const PicturePtr& picture);

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::vector<GlyphQuad> glyphs_;  // scratch
};

}  // namespace snipnet
