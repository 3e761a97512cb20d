/*
 * Turns UTF-8 text into textured quads in world units, y upward. LayoutText decodes the string,
 * splits it at newlines, centres the block of lines vertically on the box, and walks each line
 * with a pen. LineWidth sums the same advances and kernings beforehand, so the alignment agrees
 * with where the glyphs land.
 */
#include "backends/gl/text_layout.h"

namespace snipnet {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The width is in bake pixels, for the caller to scale. Kerning applies between neighbours, so the
// last character adds none.
float LineWidth(FontAtlas& atlas, FontFace face, std::u32string_view line) {
  float width = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    width += atlas.GlyphFor(face, line[i]).advance;
    if (i + 1 < line.size()) width += atlas.Kerning(face, line[i], line[i + 1]);
  }
  return width;
}

}  // namespace

// The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9. `minimum` is the smallest value that needs that length. Each round
// consumes at least one byte, so malformed input cannot stall the loop.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t used = 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k) {
      // The byte that breaks a sequence is not consumed but read again as a lead: C3 41 gives a
      // replacement character, then "A".
      if (i + used >= text.size() || (static_cast<unsigned char>(text[i + used]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + used]) & 0x3F);
      ++used;
    }
    // Overlong forms, surrogates and values past Unicode are malformed too.
    if (ok && (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : kReplacement);
    i += used;
  }
  return out;
}

void LayoutText(FontAtlas& atlas, const TextBox& box, std::string_view utf8,
                std::vector<GlyphQuad>& out) {
  if (box.fontSize <= 0) return;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<std::u32string_view> lines;
  const std::u32string_view all(text);
  // Empty text still yields one empty line, and a trailing newline adds one, so lines.size() - 1
  // below cannot wrap around.
  for (size_t start = 0;;) {
    const size_t end = all.find(U'\n', start);
    lines.push_back(all.substr(start, end == std::u32string_view::npos ? end : end - start));
    if (end == std::u32string_view::npos) break;
    start = end + 1;
  }

  const FontFace face = box.face;
  const float k = box.fontSize / FontAtlas::kBakeHeight;  // world units per bake pixel
  const float ascent = atlas.ascent(face) * k;
  const float descent = atlas.descent(face) * k;
  const float lineStep = ascent - descent + atlas.lineGap(face) * k;
  const float blockHeight = (ascent - descent) + lineStep * float(lines.size() - 1);
  // With ascent 0.8, descent -0.2, no line gap and two lines, the block is 2 high; the baselines
  // lie 0.2 above and 0.8 below the centre.
  float baseline = box.center.y + blockHeight / 2 - ascent;

  for (const std::u32string_view line : lines) {
    // Nothing is wrapped or clipped: a line wider than the box runs past it.
    const float width = LineWidth(atlas, face, line) * k;
    float pen = box.center.x - width / 2;
    if (box.align == TextAlign::Left) pen = box.center.x - box.halfSize.x;
    if (box.align == TextAlign::Right) pen = box.center.x + box.halfSize.x - width;
    for (size_t i = 0; i < line.size(); ++i) {
      const Glyph& g = atlas.GlyphFor(face, line[i]);
      // A glyph without pixels, such as a space, gets no quad but still moves the pen.
      if (g.width > 0 && g.height > 0) {
        const float left = pen + g.offsetX * k;
        // offsetY counts downward from the baseline, so a negative one puts the top above it.
        const float top = baseline - g.offsetY * k;
        out.push_back({left, top - g.height * k, left + g.width * k, top, float(g.atlasX),
                       float(g.atlasY), float(g.atlasX + g.width), float(g.atlasY + g.height)});
      }
      pen += g.advance * k;
      if (i + 1 < line.size()) pen += atlas.Kerning(face, line[i], line[i + 1]) * k;
    }
    baseline -= lineStep;
  }
}

}  // namespace snipnet
