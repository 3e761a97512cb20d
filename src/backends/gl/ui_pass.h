#pragma once
// Draws the UI triangles over everything, one call per batch, with the glyph
// atlas and the pictures as textures. Picture textures are cached by picture
// and dropped once the picture itself is gone.
#include <memory>
#include <unordered_map>

#include "backends/gl/font_atlas.h"
#include "backends/gl/gl_objects.h"
#include "backends/gl/triangle_pass.h"
#include "backends/gl/ui_geometry.h"

namespace snipnet {

class UiPass {
 public:
  UiPass(const gl::Functions& f, gl::Dialect d);
  // Streams the frame's triangles to the GPU, for every Draw of the same
  // geometry until the next Upload.
  void Upload(const UiGeometry& geometry);
  void Draw(const UiGeometry& geometry, FontAtlas& atlas, const float viewProjection[16]);

 private:
  struct CachedPicture {
    std::weak_ptr<const Picture> source;
    gl::Texture texture;
  };
  GLuint TextureFor(const PicturePtr& picture);
  void UploadAtlas(FontAtlas& atlas);
  void DropUnusedPictures();

  const gl::Functions& gl_;
  TrianglePass triangles_;
  GLint sampler_ = -1;
  gl::Texture atlasTexture_;
  std::unordered_map<const Picture*, CachedPicture> pictures_;
};

}  // namespace snipnet
