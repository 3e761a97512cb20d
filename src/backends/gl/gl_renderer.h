#pragma once
// The renderer: turns a draw list into the frame's geometry and streams it
// to the GPU, then draws it straight into the window, without a multisampled or
// offscreen frame: the shaders smooth every edge themselves. The gathered
// frame stays on the GPU, so a screenshot draws it again into a target of
// its own, whatever the window system did to the window meanwhile. Internal
// to the backends that draw with GL.
#include <string>
#include <vector>

#include "backends/gl/effect_pass.h"
#include "backends/gl/font_atlas.h"
#include "backends/gl/gl_objects.h"
#include "backends/gl/line_pass.h"
#include "backends/gl/mesh_pass.h"
#include "backends/gl/render_stats.h"
#include "backends/gl/ui_pass.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace snipnet {

// The camera's projection: orthographic, half-height kCameraHalfHeight,
// looking along +z; world z from -kDepthRange (nearest) to +kDepthRange.
constexpr float kDepthRange = 100.0f;
void ViewProjection(float aspect, float out[16]);

class GlRenderer {
 public:
  // Throws std::runtime_error when a shader does not build or a font cannot be read.
  GlRenderer(const gl::Functions& f, gl::Dialect d, const FontFiles& fonts);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Lays out the frame, of width x height pixels, and streams it to the GPU.
  RenderStats Render(const DrawList& list, int width, int height);
  // Draws the frame into the window, which has its size.
  void PresentToWindow();
  // The same, with the frame's top-left at (x, y) pixels from the top-left of
  // a window of the given size; the rest of the window takes the colour `bars`.
  void PresentToWindow(int x, int y, int windowWidth, int windowHeight, Color bars);
  // RGBA rows of the last frame, top row first, alpha 255.
  bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
  // The last frame as a PNG file (png_file.h); false with the file's name and
  // why not when it cannot be made.
  bool SaveLastFrame(const std::string& path, std::string& error);

 private:
  // Draws the frame with its bottom-left at (x, y) of the bound framebuffer.
  void DrawFrame(int x, int y);
  void EnsureSnapshotTarget();

  const gl::Functions& gl_;
  FontAtlas atlas_;
  MeshPass meshPass_;
  LinePass linePass_;
  EffectPass effectPass_;
  UiPass uiPass_;
  MeshInstances instances_;
  std::vector<LineVertex> lines_;
  std::vector<EffectVertex> rings_;
  UiGeometry ui_;

  // The last frame laid out.
  bool hasFrame_ = false;
  int width_ = 0, height_ = 0;
  Color background_;
  // Where a screenshot draws the frame again.
  gl::Framebuffer snapshotTarget_;
  gl::Renderbuffer snapshotColor_, snapshotDepth_;
  int snapshotWidth_ = 0, snapshotHeight_ = 0;
};

}  // namespace snipnet
