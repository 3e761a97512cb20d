#pragma once
// Places the glyphs of a UTF-8 label in world space: the font size is the
// line height (ascent to descent), lines split at '\n', each line aligned
// left, centred or right within the box, the whole block centred vertically.
#include <string>
#include <string_view>
#include <vector>

#include "backends/gl/font_atlas.h"
#include "platform/draw_list_kinds.h"
#include "platform/math.h"

namespace snipnet {

// Code points of UTF-8 text; a malformed sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct TextBox {
  Vec2 center;
  Vec2 halfSize;
  float fontSize;  // world units
  TextAlign align = TextAlign::Center;
  FontFace face = FontFace::Regular;
};

struct GlyphQuad {
  float left, bottom, right, top;  // world units, y up
  float u0, v0, u1, v1;            // atlas texels, v0 at the glyph's top row
};

void LayoutText(FontAtlas& atlas, const TextBox& box, std::string_view utf8,
                std::vector<GlyphQuad>& out);

}  // namespace snipnet
