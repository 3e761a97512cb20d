/*
 * Bakes glyphs of two font faces on demand into one byte-per-texel atlas and remembers where each
 * landed. GlyphFor looks in the face's map first; on a miss Bake measures the glyph, builds its
 * distance field, asks Place for a spot and copies the bitmap in. Both faces share the pixels and
 * the shelf position, while metrics and glyph maps are kept per face. The atlas height must be
 * read again after TakeChanged returns true, since Place may have grown it.
 */
#include "backends/gl/font_atlas.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace snipnet {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstHeight = 256;
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1;  // texels between glyphs so filtering never bleeds

// info keeps a pointer into bytes, so bytes must not be resized or reassigned while the face is in
// use.
struct Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float scale = 1;
  float ascent = 0, descent = 0, lineGap = 0;
  std::map<char32_t, Glyph> glyphs;
};

void LoadFace(Face& face, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read the UI font " + path);
  face.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(face.bytes.data(), 0);
  if (face.bytes.empty() || offset < 0 || !stbtt_InitFont(&face.info, face.bytes.data(), offset))
    throw std::runtime_error("The UI font " + path + " is not a TrueType font");
  // With a font ascent of 1900 and descent of -500 units, the scale is 48 / 2400 = 0.02, so the
  // ascent becomes 38 and the descent -10.
  face.scale = stbtt_ScaleForPixelHeight(&face.info, FontAtlas::kBakeHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  face.ascent = ascent * face.scale;
  face.descent = descent * face.scale;
  face.lineGap = gap * face.scale;
}

}  // namespace

struct FontAtlas::Impl {
  Face faces[2];
  std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kAtlasWidth) * kFirstHeight, 0);
  int height = kFirstHeight;
  int shelfX = kGap, shelfY = kGap, shelfHeight = 0;
  bool changed = true;
  bool reportedFull = false;

  Face& face(FontFace f) { return faces[f == FontFace::Bold ? 1 : 0]; }

  // Finds room for a w x h bitmap, growing the atlas downward when needed.
  bool Place(int w, int h, int& x, int& y) {
    if (w + 2 * kGap > kAtlasWidth) return false;
    // When the row is full, the next shelf starts below its tallest glyph. For glyphs 30 texels
    // wide, x runs 1, 32, 63 and so on.
    if (shelfX + w + kGap > kAtlasWidth) {
      shelfY += shelfHeight + kGap;
      shelfX = kGap;
      shelfHeight = 0;
    }
    // The height doubles from 256 up to 4096, then placing fails. The width is fixed, so growing
    // leaves earlier rows and glyph positions as they were.
    while (shelfY + h + kGap > height) {
      if (height * 2 > kMaxHeight) return false;
      height *= 2;
      pixels.resize(size_t(kAtlasWidth) * height, 0);
    }
    x = shelfX;
    y = shelfY;
    shelfX += w + kGap;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }

  Glyph Bake(Face& f, char32_t codepoint) {
    Glyph g;
    const int index = stbtt_FindGlyphIndex(&f.info, int(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = advance * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline is stored as 128 and each texel of distance shifts it by 128 / 6, so 3 texels
    // inside gives about 192 and 6 outside gives 0.
    unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, f.scale, index, kSpread, 128,
                                           128.0f / kSpread, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // a blank such as the space
    int x = 0, y = 0;
    if (Place(w, h, x, y)) {
      for (int row = 0; row < h; ++row)
        std::copy_n(sdf + size_t(row) * w, w, pixels.begin() + (size_t(y + row) * kAtlasWidth + x));
      g.atlasX = x;
      g.atlasY = y;
      g.width = w;
      g.height = h;
      g.offsetX = float(xoff);
      g.offsetY = float(yoff);
      changed = true;
    } else if (!reportedFull) {
      std::fprintf(stderr, "snipnet: the glyph atlas is full; further new glyphs are not drawn\n");
      reportedFull = true;
    }
    stbtt_FreeSDF(sdf, nullptr);
    return g;
  }
};

FontAtlas::FontAtlas(const FontFiles& files) : impl_(std::make_unique<Impl>()) {
  LoadFace(impl_->faces[0], files.regular);
  LoadFace(impl_->faces[1], files.bold);
}

FontAtlas::~FontAtlas() = default;

const Glyph& FontAtlas::GlyphFor(FontFace face, char32_t codepoint) {
  Face& f = impl_->face(face);
  auto it = f.glyphs.find(codepoint);
  // A glyph that found no room is cached too, with zero size but its true advance, so text keeps
  // its spacing and the bake is not retried. Map entries do not move, so returned references
  // survive later insertions.
  if (it == f.glyphs.end()) it = f.glyphs.emplace(codepoint, impl_->Bake(f, codepoint)).first;
  return it->second;
}

float FontAtlas::Kerning(FontFace face, char32_t left, char32_t right) const {
  const Face& f = impl_->faces[face == FontFace::Bold ? 1 : 0];
  return stbtt_GetCodepointKernAdvance(&f.info, int(left), int(right)) * f.scale;
}

float FontAtlas::ascent(FontFace face) const { return impl_->faces[face == FontFace::Bold].ascent; }
float FontAtlas::descent(FontFace face) const { return impl_->faces[face == FontFace::Bold].descent; }
float FontAtlas::lineGap(FontFace face) const { return impl_->faces[face == FontFace::Bold].lineGap; }
const std::vector<uint8_t>& FontAtlas::pixels() const { return impl_->pixels; }
int FontAtlas::width() const { return kAtlasWidth; }
int FontAtlas::height() const { return impl_->height; }
// Reading clears the flag, so a caller that gets true must upload then. The first call returns
// true even before a glyph is baked.
bool FontAtlas::TakeChanged() { return std::exchange(impl_->changed, false); }

}  // namespace snipnet
