/*
 * Draws the collected UI geometry with one shader that handles plain, picture and glyph fills and
 * cuts rounded and elliptical shapes by distance. Upload streams the vertices; Draw then walks the
 * batches of the same geometry, whose ranges index those vertices, binding a texture for each. The
 * atlas has one texture that is refilled when it changes, while picture textures are made on first
 * use and cached by address.
 */
#include "backends/gl/ui_pass.h"

#include <cstddef>

namespace snipnet {
namespace {

// The half size and shape values are passed flat because all six vertices of a quad carry the same
// ones; the local position is interpolated, so each fragment knows its offset from the centre.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec3 aShape;  // radius, fill, shape
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec3 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vShape = aShape;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Fill: 0 plain, 1 picture (uv 0..1), 2 glyph distance field (uv in texels).
// Shape: 0 rect, 1 rounded rect, 2 ellipse; edges of the last two are
// smoothed over one pixel. Samples and derivatives are taken outside the
// branches so they stay defined.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 half_, float r) {
  vec2 q = abs(p) - half_ + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  int fill = int(vShape.y + 0.5);
  int shape = int(vShape.z + 0.5);
  vec2 texels = vec2(textureSize(uTexture, 0));
  vec4 picture = texture(uTexture, vUv);
  float field = texture(uTexture, vUv / texels).r;
  float fieldWidth = max(fwidth(field), 1e-4) * 0.75;
  float box = RoundedBox(vLocal, vHalf, vShape.x);
  float boxWidth = max(fwidth(box), 1e-6);
  vec2 unit = vLocal / max(vHalf, vec2(1e-6));
  float oval = (length(unit) - 1.0) * min(vHalf.x, vHalf.y);
  float ovalWidth = max(fwidth(oval), 1e-6);

  vec4 color = vColor;
  if (fill == 1) color *= picture;
  if (fill == 2) color.a *= smoothstep(0.502 - fieldWidth, 0.502 + fieldWidth, field);
  if (shape == 1) color.a *= clamp(0.5 - box / boxWidth, 0.0, 1.0);
  if (shape == 2) color.a *= clamp(0.5 - oval / ovalWidth, 0.0, 1.0);
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// Applies to the texture bound at the time, so bind first. The minifying filter has to be set:
// OpenGL's default expects mipmaps, and a texture with only level 0 would be incomplete.
void SetSampling(const gl::Functions& f) {
  f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Locations match those in the vertex shader. Each attribute reads consecutive floats from its
// offset, so r to a, and radius, fill, shape, must stay adjacent and in this order in UiVertex.
void UiLayout(const gl::Functions& f) {
  gl::FloatAttribute<UiVertex>(f, 0, 2, offsetof(UiVertex, x));
  gl::FloatAttribute<UiVertex>(f, 1, 2, offsetof(UiVertex, u));
  gl::FloatAttribute<UiVertex>(f, 2, 4, offsetof(UiVertex, r));
  gl::FloatAttribute<UiVertex>(f, 3, 2, offsetof(UiVertex, localX));
  gl::FloatAttribute<UiVertex>(f, 4, 2, offsetof(UiVertex, halfX));
  gl::FloatAttribute<UiVertex>(f, 5, 3, offsetof(UiVertex, radius));
}

}  // namespace

// The sampler lookup needs the linked program, so triangles_ has to stay declared before sampler_.
UiPass::UiPass(const gl::Functions& f, gl::Dialect d)
    : gl_(f),
      triangles_(f, d, "ui", kVertex, kFragment, UiLayout),
      sampler_(f.GetUniformLocation(triangles_.program(), "uTexture")),
      atlasTexture_(f) {
  f.BindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  SetSampling(f);
}

// Leaves the atlas bound whether or not its texels had to be sent again.
void UiPass::UploadAtlas(FontAtlas& atlas) {
  gl_.BindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  if (!atlas.TakeChanged()) return;
  // Rows of one-byte texels follow each other without padding. Under the default alignment of 4, a
  // row 10 texels wide would be read as 12 bytes and the glyphs would shear.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
}

// Returns the cached texture, or makes and fills one. It binds the new texture along the way, so
// the caller binds what it needs afterwards.
GLuint UiPass::TextureFor(const PicturePtr& picture) {
  auto it = pictures_.find(picture.get());
  // A stale entry whose picture died and whose address was reused is rebuilt.
  if (it != pictures_.end() && it->second.source.lock() == picture) return it->second.texture.id();
  // The entry holds the picture weakly, so the cache does not keep it alive and expiry can be
  // noticed.
  CachedPicture cached{picture, gl::Texture(gl_)};
  gl_.BindTexture(GL_TEXTURE_2D, cached.texture.id());
  SetSampling(gl_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture->rgba.data());
  const GLuint id = cached.texture.id();
  // Overwrites a stale entry under the same address, where a plain insert would keep the old one.
  // The id is read beforehand because cached is moved from here.
  pictures_.insert_or_assign(picture.get(), std::move(cached));
  return id;
}

void UiPass::DropUnusedPictures() {
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.source.expired(); });
}

void UiPass::Upload(const UiGeometry& geometry) {
  triangles_.Upload(geometry.vertices());
}

void UiPass::Draw(const UiGeometry& geometry, FontAtlas& atlas, const float viewProjection[16]) {
  // Done before the empty check, so textures of vanished pictures go even when no UI is left to
  // draw.
  DropUnusedPictures();
  if (geometry.batches().empty()) return;
  triangles_.Begin(viewProjection);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.Uniform1i(sampler_, 0);
  // Comes after unit 0 is made active, since it binds to the active unit.
  UploadAtlas(atlas);
  for (const UiBatch& batch : geometry.batches()) {
    // Untextured batches get the atlas as well: the shader samples uTexture for every fragment,
    // whatever its fill.
    const GLuint texture = batch.texture == UiTexture::Picture ? TextureFor(batch.picture)
                                                               : atlasTexture_.id();
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    triangles_.DrawRange(batch.first, batch.count);
  }
  triangles_.End();
}

}  // namespace snipnet
