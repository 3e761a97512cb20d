/*
 * Turns the draw list's images and labels into one flat vertex array and the batches that point
 * into it. Collect walks the elements in list order, AddImage and AddText reduce them to plates,
 * and AddQuad writes a plate as six vertices and chooses its batch. Only the last batch is ever
 * extended, so drawing the batches in turn keeps the list's order and each batch's vertices lie
 * side by side.
 */
#include "backends/gl/ui_geometry.h"

#include <algorithm>

namespace snipnet {

void UiGeometry::Collect(const DrawList& list, FontAtlas& atlas) {
  vertices_.clear();
  batches_.clear();
  for (const DrawUiElement& element : list.ui) {
    if (element.kind == DrawUiElement::Kind::Image) AddImage(list.images[element.index]);
    else AddText(list.texts[element.index], atlas);
  }
}

void UiGeometry::AddImage(const DrawImage& image) {
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const Color color = image.color;
  if (fill <= 0 || color.a <= 0) return;
  const Vec2 c = image.center;
  const Vec2 half = image.half;
  if (half.x <= 0 || half.y <= 0) return;

  Plate p;
  p.center = c;
  p.half = half;
  p.left = c.x - half.x;
  // The fill cuts the quad from the right, and u1 shrinks with it so the picture is cropped, not
  // squeezed. With centre x 10, half width 4 and fill 0.25, the quad runs from 6 to 8 and u from 0
  // to 0.25.
  p.right = p.left + 2 * half.x * fill;
  p.bottom = c.y - half.y;
  p.top = c.y + half.y;
  p.u0 = 0;
  p.u1 = fill;
  p.v0 = 0;  // row 0 of a picture is its top
  p.v1 = 1;
  p.color = color;
  p.radius = 0;
  p.shape = UiShape::Rect;
  if (image.shape == ImageShape::Rounded) {
    // Capped at the shorter half side, so opposite corners cannot overlap; a radius of zero or
    // less stays a plain Rect.
    p.radius = std::min(image.cornerRadius, std::min(half.x, half.y));
    if (p.radius > 0) p.shape = UiShape::Rounded;
  } else if (image.shape == ImageShape::Circle) {
    p.shape = UiShape::Ellipse;
  }
  // A picture with fewer than four bytes per pixel (16 for 2 by 2) is drawn as a solid plate. The
  // casts come first so the product is not computed in int.
  const bool picture = image.picture && image.picture->width > 0 && image.picture->height > 0 &&
                       image.picture->rgba.size() >= size_t(image.picture->width) *
                                                         size_t(image.picture->height) * 4;
  p.fill = picture ? UiFill::Picture : UiFill::Solid;
  AddQuad(p, picture ? UiTexture::Picture : UiTexture::None, picture ? image.picture : nullptr);
}

void UiGeometry::AddText(const DrawText& text, FontAtlas& atlas) {
  const Color color = text.color;
  if (text.text.empty() || color.a <= 0) return;
  const TextBox box{text.center, text.half, text.fontSize, text.align,
                    text.bold ? FontFace::Bold : FontFace::Regular};
  glyphs_.clear();
  LayoutText(atlas, box, text.text, glyphs_);
  for (const GlyphQuad& g : glyphs_) {
    Plate p;
    p.center = {(g.left + g.right) / 2, (g.bottom + g.top) / 2};
    p.half = {(g.right - g.left) / 2, (g.top - g.bottom) / 2};
    p.left = g.left;
    p.right = g.right;
    p.bottom = g.bottom;
    p.top = g.top;
    p.u0 = g.u0;
    p.v0 = g.v0;
    p.u1 = g.u1;
    p.v1 = g.v1;
    p.color = color;
    p.radius = 0;
    p.fill = UiFill::Glyph;
    p.shape = UiShape::Rect;
    AddQuad(p, UiTexture::Atlas, nullptr);
  }
}

void UiGeometry::AddQuad(const Plate& p, UiTexture texture, const PicturePtr& picture) {
  const bool fits = !batches_.empty() &&
                    (texture == UiTexture::None || batches_.back().texture == UiTexture::None ||
                     (batches_.back().texture == texture && batches_.back().picture == picture));
  if (!fits) batches_.push_back({texture, picture, vertices_.size(), 0});
  UiBatch& batch = batches_.back();
  // A batch of plain plates takes the first texture that joins it. Solid, glyph, solid, picture
  // gives two batches: 18 vertices with the atlas, then 6 with the picture.
  if (batch.texture == UiTexture::None && texture != UiTexture::None) {
    batch.texture = texture;
    batch.picture = picture;
  }
  auto corner = [&](float x, float y, float u, float v) {
    vertices_.push_back({x, y, u, v, p.color.r, p.color.g, p.color.b, p.color.a, x - p.center.x,
                         y - p.center.y, p.half.x, p.half.y, p.radius, float(p.fill),
                         float(p.shape)});
  };
  // Texture v runs downward, world y upward.
  corner(p.left, p.bottom, p.u0, p.v1);
  corner(p.right, p.bottom, p.u1, p.v1);
  corner(p.right, p.top, p.u1, p.v0);
  corner(p.left, p.bottom, p.u0, p.v1);
  corner(p.right, p.top, p.u1, p.v0);
  corner(p.left, p.top, p.u0, p.v0);
  batch.count += 6;
}

}  // namespace snipnet
