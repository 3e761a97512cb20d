/*
 * Draws an engine frame offscreen and hands out the result. Render gathers the scene into CPU
 * arrays, sizes the targets through EnsureTargets, runs the mesh, line, effect and UI passes in
 * that order and leaves the finished picture in frameTarget_. With multisampling the passes draw
 * into drawTarget_, which is then resolved; without it they draw into frameTarget_ directly.
 * PresentToWindow, ReadLastFrame and SaveLastFrame work from frameTarget_ alone, and hasFrame_
 * turns them away until a Render at the current size has finished.
 */
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/gl/leak_check_pause.h"
#include "platform/gl/png_file.h"
#include "platform/engine.h"

namespace snipnet {
namespace {
constexpr int kWantedSamples = 4;
}

// An orthographic view: the matrix only scales, so w stays 1 and an object's size on screen does
// not depend on z. The height is fixed and the width follows the aspect, so at aspect 0.5 the view
// is half as wide as it is high.
void ViewProjection(float aspect, float m[16]) {
  std::fill(m, m + 16, 0.0f);
  const float halfWidth = Camera::kHalfHeight * (aspect > 0 ? aspect : 1.0f);
  m[0] = 1 / halfWidth;
  m[5] = 1 / Camera::kHalfHeight;
  m[10] = 1 / kDepthRange;  // nearer (smaller z) gets the smaller depth
  m[15] = 1;
}

GlRenderer::GlRenderer(const gl::Functions& f, gl::Dialect d, const FontFiles& fonts)
    : gl_(f),
      atlas_(fonts),
      meshPass_(f, d),
      linePass_(f, d),
      effectPass_(f, d),
      uiPass_(f, d) {
  GLint maxSamples = 0;
  f.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // The driver's limit wins when it is lower; a result of 0 or 1 switches the multisampled path
  // off everywhere below.
  samples_ = std::min(kWantedSamples, int(maxSamples));
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::EnsureTargets(int width, int height) {
  // Storage is rebuilt only when the size changes; the id check lets the first call through.
  if (width == width_ && height == height_ && frameTarget_.id()) return;
  width_ = width;
  height_ = height;
  // The new storage holds no picture yet, so presenting and reading must refuse until Render
  // completes.
  hasFrame_ = false;
  frameTarget_ = gl::Framebuffer(gl_);
  frameColor_ = gl::Renderbuffer(gl_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, frameColor_.id());
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, frameTarget_.id());
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              frameColor_.id());

  const bool multisampled = samples_ > 1;
  // Without multisampling the empty wrappers drop any old objects, and the depth buffer below is
  // attached to frameTarget_ instead.
  drawTarget_ = multisampled ? gl::Framebuffer(gl_) : gl::Framebuffer();
  const GLuint draw = multisampled ? drawTarget_.id() : frameTarget_.id();
  drawColor_ = multisampled ? gl::Renderbuffer(gl_) : gl::Renderbuffer();
  drawDepth_ = gl::Renderbuffer(gl_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, draw);
  if (multisampled) {
    gl_.BindRenderbuffer(GL_RENDERBUFFER, drawColor_.id());
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                drawColor_.id());
  }
  // Depth needs the same sample count as the colour attachment, or the framebuffer is incomplete.
  gl_.BindRenderbuffer(GL_RENDERBUFFER, drawDepth_.id());
  if (multisampled)
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                       height);
  else
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              drawDepth_.id());
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("The offscreen frame of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels cannot be made");
}

RenderStats GlRenderer::Render(const Engine& engine, int width, int height) {
  RenderStats stats;
  if (width <= 0 || height <= 0) return stats;
  // Gather the frame first: what the scene costs in memory is ours and checked.
  instances_.Collect(engine.meshRenderers(), engine.WorldPlacements());
  // CollectLineVertices appends, so without this the previous frame's lines would be drawn again.
  lines_.clear();
  CollectLineVertices(engine.lineRenderers(), lines_);
  CollectRingVertices(engine.effects(), rings_);
  ui_.Collect(engine, atlas_);
  stats.meshInstances = instances_.instances().size();
  // Six vertices make one line, so 12 vertices count as 2.
  stats.lineCount = lines_.size() / 6;
  stats.uiQuads = ui_.quadCount();
  stats.rings = rings_.size() / 6;

  // Mesa keeps some of what the first draws and resolve of a context allocate.
  const LeakCheckPause driver;
  EnsureTargets(width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? drawTarget_.id() : frameTarget_.id());
  gl_.Viewport(0, 0, width, height);
  const Color bg = engine.camera().backgroundColor;
  gl_.ClearColor(bg.r, bg.g, bg.b, 1.0f);
  // glClear obeys the depth mask, so writing has to be on before the depth buffer is cleared.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  float viewProjection[16];
  ViewProjection(float(width) / float(height), viewProjection);
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that drawing over an opaque background leaves it opaque: source
  // alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA for both would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Disable(GL_CULL_FACE);

  gl_.Enable(GL_DEPTH_TEST);
  // With GL_LESS, a mesh fragment at exactly the depth already stored is rejected, so the one
  // drawn first stays.
  gl_.DepthFunc(GL_LESS);
  stats.meshDrawCalls = meshPass_.Draw(instances_, viewProjection);
  // Lines are tested against the meshes but do not hide one another.
  gl_.DepthMask(GL_FALSE);
  stats.lineDrawCalls = linePass_.Draw(lines_, viewProjection);
  gl_.Disable(GL_DEPTH_TEST);
  // Flashes light up the playfield over its nodes, under the UI.
  stats.effectDrawCalls = effectPass_.Draw(rings_, viewProjection);
  stats.uiDrawCalls = uiPass_.Draw(ui_, atlas_, viewProjection);
  gl_.DepthMask(GL_TRUE);

  if (samples_ > 1) {
    // Averages the samples into the single-sample target. A resolve needs source and destination
    // rectangles of the same size, and glReadPixels cannot read a multisampled framebuffer, so
    // this step has to come before any readback.
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawTarget_.id());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, frameTarget_.id());
    gl_.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  hasFrame_ = true;
  return stats;
}

// Places the frame with its top-left corner at (x, y), counted from the top of the window. In a
// window 1000 pixels high, a frame 700 high at y = 100 has its bottom edge at 1000 - (100 + 700) =
// 200.
void GlRenderer::PresentToWindow(int x, int y, int windowWidth, int windowHeight, Color bars) const {
  if (!hasFrame_) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The bars are cleared only when the frame leaves part of the window uncovered; otherwise the
  // copy overwrites it all.
  if (x > 0 || y > 0 || width_ < windowWidth || height_ < windowHeight) {
    gl_.Viewport(0, 0, windowWidth, windowHeight);
    gl_.ClearColor(bars.r, bars.g, bars.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // GL counts rows from the bottom.
  const int bottom = windowHeight - (y + height_);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.id());
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, width_, height_, x, bottom, x + width_, bottom + height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the frame unscaled to the window's lower-left corner and clears nothing, so it covers the
// window only when the sizes match.
void GlRenderer::PresentToWindow() const {
  if (!hasFrame_) return;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.id());
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads into a temporary buffer first, so a failed read leaves rgba, width and height as the
// caller passed them.
bool GlRenderer::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height,
                               std::string& error) const {
  if (!hasFrame_) {
    error = "no frame has been drawn yet";
    return false;
  }
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(height_));
  // Only errors of the read itself count below.
  while (gl_.GetError() != GL_NO_ERROR) continue;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget_.id());
  // Rows are packed without padding, matching the row size computed above.
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (const GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    error = "reading the frame failed with GL error " + std::to_string(e);
    return false;
  }
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // The output starts with the top row while GL delivers the bottom one first: with a height of
    // 3, output row 0 comes from row 2.
    const uint8_t* src = bottomUp.data() + size_t(height_ - 1 - y) * row;
    std::copy(src, src + row, rgba.begin() + std::ptrdiff_t(size_t(y) * row));
  }
  // Forces the picture opaque, whatever alpha the blending left in the frame.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  width = width_;
  height = height_;
  return true;
}

bool GlRenderer::SaveLastFrame(const std::string& path, std::string& error) const {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::string reason;
  // The reason is kept apart so that the final message can name the path as well.
  if (!ReadLastFrame(rgba, width, height, reason)) {
    error = "cannot save the screenshot " + path + ": " + reason;
    return false;
  }
  return WritePng(path, width, height, rgba, error);
}

}  // namespace snipnet
