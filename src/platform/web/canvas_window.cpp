/*
 * Opens a WebGL 2 context on the page's canvas and draws the engine's scene into it. The
 * constructor makes the context current, then loads the GL functions and builds the renderer on
 * them. Attach stores the engine, registers the callbacks and takes the first size. SyncSize
 * records the pixel size that Draw renders at, so Attach comes before the first Draw.
 */
#include "platform/web/canvas_window.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/engine.h"
#include "platform/web/canvas_window_impl.h"

namespace snipnet {

CanvasWindow::CanvasWindow(const std::string& selector) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.selector = selector;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The renderer draws straight into the canvas and smooths edges itself.
  attributes.antialias = false;
  attributes.depth = true;
  attributes.stencil = false;
  attributes.alpha = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  m.context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  // A zero or negative handle means failure. The throw still runs ~Impl, which then skips
  // destroying the context.
  if (m.context <= 0) throw std::runtime_error("This browser gives no WebGL 2 context, which Snipnet needs");
  emscripten_webgl_make_context_current(m.context);
  m.gl = gl::LoadFunctions(emscripten_webgl_get_proc_address);
  // The page's data file holds the UI fonts at these paths.
  m.renderer = std::make_unique<GlRenderer>(m.gl, gl::Dialect::Es300,
                                            FontFiles{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"});
}

CanvasWindow::~CanvasWindow() = default;

CanvasWindow::Impl::~Impl() {
  // Callbacks go first, so that none can run on an object being torn down.
  UnregisterCallbacks();
  renderer.reset();  // its GL objects go while the context is alive
  if (context > 0) emscripten_webgl_destroy_context(context);
}

void CanvasWindow::Attach(Engine& engine) {
  impl_->engine = &engine;
  impl_->RegisterCallbacks();
  SyncSize(engine);
}

void CanvasWindow::SyncSize(Engine& engine) {
  Impl& m = *impl_;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(m.selector.c_str(), &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  // The drawing buffer is counted in device pixels: 375 CSS pixels at ratio 2 give 750. A
  // collapsed canvas measures 0 and is raised to 1, so neither side is empty.
  const int w = std::max(1, int(std::lround(cssW * ratio)));
  const int h = std::max(1, int(std::lround(cssH * ratio)));
  if (w != m.width || h != m.height) {
    emscripten_set_canvas_element_size(m.selector.c_str(), w, h);
    m.width = w;
    m.height = h;
  }
  // Checked apart from the canvas, because a newly attached engine may hold another size while the
  // canvas stays the same.
  if (w != engine.camera().pixelWidth() || h != engine.camera().pixelHeight()) engine.SetScreenSize(w, h);
}

void CanvasWindow::Draw(const Engine& engine) {
  Impl& m = *impl_;
  emscripten_webgl_make_context_current(m.context);
  m.stats = m.renderer->Render(engine, m.width, m.height);
  m.renderer->PresentToWindow();  // the browser shows it when the frame callback returns
}

bool CanvasWindow::SaveScreenshot(const std::string& path, std::string& error) const {
  return impl_->renderer->SaveLastFrame(path, error);
}

const RenderStats& CanvasWindow::lastFrameStats() const { return impl_->stats; }
int CanvasWindow::drawableWidth() const { return impl_->width; }
int CanvasWindow::drawableHeight() const { return impl_->height; }

}  // namespace snipnet
