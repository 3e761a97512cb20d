#pragma once
// Glyphs of the UI fonts as signed distance fields in one growing atlas, so a
// single bake serves every text size. Glyphs are added the first time they
// are asked for; the renderer uploads the atlas again when it has changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace snipnet {

enum class FontFace { Regular, Bold };

// The font files of the two faces.
struct FontFiles {
  std::string regular, bold;
};

// One glyph, in pixels of the bake size (y grows downward from the baseline).
struct Glyph {
  int atlasX = 0, atlasY = 0, width = 0, height = 0;  // zero size: nothing to draw
  float offsetX = 0, offsetY = 0;  // top-left of the bitmap relative to the pen
  float advance = 0;
};

class FontAtlas {
 public:
  // Pixel height (ascent - descent) the distance fields are baked at.
  static constexpr float kBakeHeight = 48;
  // Texels from the outline at which the field saturates.
  static constexpr int kSpread = 6;

  // Reads both font files; throws std::runtime_error naming a file that
  // cannot be read or parsed.
  explicit FontAtlas(const FontFiles& files);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The glyph for a code point (the font's missing-glyph box if it has none).
  const Glyph& GlyphFor(FontFace face, char32_t codepoint);
  float Kerning(FontFace face, char32_t left, char32_t right) const;
  float ascent(FontFace face) const;   // above the baseline, bake pixels
  float descent(FontFace face) const;  // below the baseline, negative
  float lineGap(FontFace face) const;

  // One byte per texel, row 0 first.
  const std::vector<uint8_t>& pixels() const;
  int width() const;
  int height() const;
  // True when pixels changed since the last call.
  bool TakeChanged();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
