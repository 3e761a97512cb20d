/*
 * Works in two steps: Render gathers a draw list into CPU-side arrays and uploads them, and
 * DrawFrame then replays the uploaded buffers into whichever framebuffer is bound. Presenting and
 * screenshots both go through DrawFrame, so until Render has taken in a frame of positive size
 * there is nothing for them to show. The size and background that Render keeps tie the two steps
 * together, and the snapshot target is rebuilt when that size no longer matches its own.
 */
#include "backends/gl/gl_renderer.h"

#include <algorithm>
#include <stdexcept>

#include "backends/gl/leak_check_pause.h"
#include "backends/gl/png_file.h"

namespace snipnet {

// Fills a purely diagonal matrix, so row or column order makes no difference. With kDepthRange at
// 100, z = -100 maps to -1 and z = 50 to 0.5. An aspect that is not positive counts as 1.
void ViewProjection(float aspect, float m[16]) {
  std::fill(m, m + 16, 0.0f);
  const float halfWidth = kCameraHalfHeight * (aspect > 0 ? aspect : 1.0f);
  m[0] = 1 / halfWidth;
  m[5] = 1 / kCameraHalfHeight;
  m[10] = 1 / kDepthRange;  // nearer (smaller z) gets the smaller depth
  m[15] = 1;
}

GlRenderer::GlRenderer(const gl::Functions& f, gl::Dialect d, const FontFiles& fonts)
    : gl_(f),
      atlas_(fonts),
      meshPass_(f, d),
      linePass_(f, d),
      effectPass_(f, d),
      uiPass_(f, d) {}

GlRenderer::~GlRenderer() = default;

RenderStats GlRenderer::Render(const DrawList& list, int width, int height) {
  RenderStats stats;
  // An empty size returns zeroed stats and leaves the previous frame in place, still ready to be
  // presented.
  if (width <= 0 || height <= 0) return stats;
  const float pixel = 2 * kCameraHalfHeight / float(height);
  // Lay out the frame first: what the scene costs in memory is ours and checked.
  instances_.Collect(list.meshes);
  // CollectLineVertices appends, so the last frame's ribbons have to go first.
  lines_.clear();
  CollectLineVertices(list.lines, pixel, lines_);
  CollectRingVertices(list.rings, rings_);
  ui_.Collect(list, atlas_);

  // Mesa keeps some of what the first uploads and draws of a context allocate.
  const LeakCheckPause driver;
  meshPass_.Upload(instances_);
  linePass_.Upload(lines_);
  effectPass_.Upload(rings_);
  uiPass_.Upload(ui_);
  width_ = width;
  height_ = height;
  background_ = list.background;
  hasFrame_ = true;

  stats.meshInstances = instances_.size();
  // Six vertices make one ring, so 12 vertices count as 2.
  stats.rings = rings_.size() / 6;
  stats.meshDrawCalls = meshPass_.drawCalls();
  stats.lineDrawCalls = linePass_.drawCalls();
  stats.effectDrawCalls = effectPass_.drawCalls();
  stats.uiDrawCalls = int(ui_.batches().size());
  return stats;
}

void GlRenderer::DrawFrame(int x, int y) {
  const LeakCheckPause driver;
  gl_.Viewport(x, y, width_, height_);
  // glClear ignores the viewport but obeys the scissor box, so this keeps the clear below from
  // wiping the bars around the frame.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x, y, width_, height_);
  gl_.ClearColor(background_.r, background_.g, background_.b, 1.0f);
  // With depth writes masked off, the clear would leave the old depths standing.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  float viewProjection[16];
  ViewProjection(float(width_) / float(height_), viewProjection);
  const float pixel = 2 * kCameraHalfHeight / float(height_);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.Disable(GL_CULL_FACE);

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LESS);
  meshPass_.Draw(viewProjection, pixel);
  // Lines are tested against the meshes but do not hide one another.
  gl_.DepthMask(GL_FALSE);
  linePass_.Draw(viewProjection);
  gl_.Disable(GL_DEPTH_TEST);
  // Flashes light up the playfield over its nodes, under the UI.
  effectPass_.Draw(viewProjection);
  uiPass_.Draw(ui_, atlas_, viewProjection);
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_SCISSOR_TEST);
}

void GlRenderer::PresentToWindow(int x, int y, int windowWidth, int windowHeight, Color bars) {
  if (!hasFrame_) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The bars are cleared only when the frame leaves part of the window uncovered. This clear must
  // reach the whole window, which relies on DrawFrame switching the scissor test off when it ends.
  if (x > 0 || y > 0 || width_ < windowWidth || height_ < windowHeight) {
    gl_.Viewport(0, 0, windowWidth, windowHeight);
    gl_.ClearColor(bars.r, bars.g, bars.b, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // GL counts rows from the bottom.
  DrawFrame(x, windowHeight - (y + height_));
}

void GlRenderer::PresentToWindow() {
  if (!hasFrame_) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  DrawFrame(0, 0);
}

void GlRenderer::EnsureSnapshotTarget() {
  if (snapshotTarget_.id() && snapshotWidth_ == width_ && snapshotHeight_ == height_) return;
  snapshotTarget_ = gl::Framebuffer(gl_);
  snapshotColor_ = gl::Renderbuffer(gl_);
  snapshotDepth_ = gl::Renderbuffer(gl_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, snapshotTarget_.id());
  gl_.BindRenderbuffer(GL_RENDERBUFFER, snapshotColor_.id());
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, snapshotColor_.id());
  gl_.BindRenderbuffer(GL_RENDERBUFFER, snapshotDepth_.id());
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, snapshotDepth_.id());
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // Dropping the handle makes id() 0, so the next call builds again instead of taking the
    // incomplete target for a usable one.
    snapshotTarget_ = gl::Framebuffer();
    throw std::runtime_error("The screenshot's frame of " + std::to_string(width_) + " x " +
                             std::to_string(height_) + " pixels cannot be made");
  }
  snapshotWidth_ = width_;
  snapshotHeight_ = height_;
}

// Draws the kept frame again into the snapshot target and reads it back. The pixels and size are
// handed out only after GL reports no error, so a failed call changes nothing but `error`.
bool GlRenderer::ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
  if (!hasFrame_) {
    error = "no frame has been drawn yet";
    return false;
  }
  const LeakCheckPause driver;
  try {
    EnsureSnapshotTarget();
  } catch (const std::runtime_error& e) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    error = e.what();
    return false;
  }
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(height_));
  // Only errors of the drawing and the read count below.
  while (gl_.GetError() != GL_NO_ERROR) continue;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, snapshotTarget_.id());
  DrawFrame(0, 0);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (const GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
    error = "reading the frame failed with GL error " + std::to_string(e);
    return false;
  }
  rgba.resize(bottomUp.size());
  for (int y = 0; y < height_; ++y) {
    // ReadPixels delivers the bottom row first: with a height of 3, output row 0 comes from source
    // row 2.
    const uint8_t* src = bottomUp.data() + size_t(height_ - 1 - y) * row;
    std::copy(src, src + row, rgba.begin() + std::ptrdiff_t(size_t(y) * row));
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  width = width_;
  height = height_;
  return true;
}

// The reason is collected separately so that the path can be put in front of it; WritePng already
// names the path in its own errors.
bool GlRenderer::SaveLastFrame(const std::string& path, std::string& error) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  std::string reason;
  if (!ReadLastFrame(rgba, width, height, reason)) {
    error = path + " cannot be saved: " + reason;
    return false;
  }
  return WritePng(path, width, height, rgba, error);
}

}  // namespace snipnet
