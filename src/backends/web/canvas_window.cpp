#include "backends/web/canvas_window.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "backends/web/canvas_window_impl.h"
#include "platform/engine_host.h"
#include "platform/game_viewport.h"

// The size in CSS pixels of the box the canvas is placed in (its parent).
EM_JS(void, snipnet_stage_size, (const char* selector, double* size), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const stage = canvas && canvas.parentElement;
  HEAPF64[size >> 3] = stage ? stage.clientWidth : 1;
  HEAPF64[(size >> 3) + 1] = stage ? stage.clientHeight : 1;
});

// Puts the canvas at a rectangle of its box, in CSS pixels.
EM_JS(void, snipnet_place_canvas, (const char* selector, double left, double top, double width, double height), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  const style = canvas.style;
  style.position = 'absolute';
  style.left = left + 'px';
  style.top = top + 'px';
  style.width = width + 'px';
  style.height = height + 'px';
});

// The page around the canvas (bars, a notch's margins) and the browser's own
// bars take the game's background colour.
EM_JS(void, snipnet_page_color, (int red, int green, int blue), {
  const hex = '#' + [red, green, blue].map(function(c) { return (256 | c).toString(16).slice(1); }).join("");
  document.documentElement.style.background = hex;
  document.body.style.background = hex;
  let meta = document.querySelector('meta[name="theme-color"]');
  if (!meta) {
    meta = document.createElement('meta');
    meta.name = 'theme-color';
    document.head.appendChild(meta);
  }
  meta.content = hex;
});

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
  if (m.context <= 0) throw std::runtime_error("This browser gives no WebGL 2 context, which Snipnet needs");
  emscripten_webgl_make_context_current(m.context);
  m.gl = gl::LoadFunctions(emscripten_webgl_get_proc_address);
  // The page's data file holds the UI fonts at these paths.
  m.renderer = std::make_unique<GlRenderer>(m.gl, gl::Dialect::Es300,
                                            FontFiles{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"});
}

CanvasWindow::~CanvasWindow() = default;

CanvasWindow::Impl::~Impl() {
  UnregisterCallbacks();
  renderer.reset();  // its GL objects go while the context is alive
  if (context > 0) emscripten_webgl_destroy_context(context);
}

void CanvasWindow::Attach(EngineHost& engine) {
  impl_->engine = &engine;
  impl_->RegisterCallbacks();
  SyncSize(engine);
}

void CanvasWindow::SyncSize(EngineHost& engine) {
  Impl& m = *impl_;
  double stage[2] = {1, 1};
  snipnet_stage_size(m.selector.c_str(), stage);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int stageW = std::max(1, int(std::lround(stage[0] * ratio)));
  const int stageH = std::max(1, int(std::lround(stage[1] * ratio)));
  // The canvas is the game's screen: the stage's portrait part, the rest of
  // the stage shows the page's background (the theme's) as bars.
  const PixelRect v = GameViewport(stageW, stageH);
  if (stageW != m.stageWidth || stageH != m.stageHeight) {
    m.stageWidth = stageW;
    m.stageHeight = stageH;
    snipnet_place_canvas(m.selector.c_str(), v.x / ratio, v.y / ratio, v.width / ratio, v.height / ratio);
  }
  if (v.width != m.width || v.height != m.height) {
    emscripten_set_canvas_element_size(m.selector.c_str(), v.width, v.height);
    m.width = v.width;
    m.height = v.height;
  }
  if (v.width != engine.camera().pixelWidth() || v.height != engine.camera().pixelHeight())
    engine.SetScreenSize(v.width, v.height);
}

void CanvasWindow::Impl::TakePageColor(Color background) {
  if (pageColor == background) return;
  pageColor = background;
  const auto byte = [](float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
  snipnet_page_color(byte(background.r), byte(background.g), byte(background.b));
}

void CanvasWindow::Draw(const EngineHost& engine) {
  Impl& m = *impl_;
  engine.FillDrawList(m.frame);
  m.TakePageColor(m.frame.background);
  emscripten_webgl_make_context_current(m.context);
  m.stats = m.renderer->Render(m.frame, m.width, m.height);
  m.renderer->PresentToWindow();  // the browser shows it when the frame callback returns
}

void CanvasWindow::DrawOfShape(const EngineHost& engine, int width, int height) {
  Impl& m = *impl_;
  engine.FillDrawList(m.frame);
  m.TakePageColor(m.frame.background);
  emscripten_webgl_make_context_current(m.context);
  const PixelRect f = FitShape(m.width, m.height, width, height);
  m.stats = m.renderer->Render(m.frame, f.width, f.height);
  m.renderer->PresentToWindow(f.x, f.y, m.width, m.height, m.frame.background);
}

bool CanvasWindow::PngOf(const EngineHost& engine, int width, int height, std::string& png, std::string& error) {
  Impl& m = *impl_;
  emscripten_webgl_make_context_current(m.context);
  engine.FillDrawList(m.frame);
  m.renderer->Render(m.frame, width, height);
  // Through the page's own file system, where the renderer writes its PNGs.
  const char* path = "/tmp/snipnet-card.png";
  if (!m.renderer->SaveLastFrame(path, error)) return false;
  png.clear();
  if (std::FILE* file = std::fopen(path, "rb")) {
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) png.append(block, n);
    std::fclose(file);
  }
  std::remove(path);
  if (png.empty()) error = "the score card could not be read back";
  return !png.empty();
}

bool CanvasWindow::SaveScreenshot(const std::string& path, std::string& error) const {
  return impl_->renderer->SaveLastFrame(path, error);
}

const RenderStats& CanvasWindow::lastFrameStats() const { return impl_->stats; }
int CanvasWindow::drawableWidth() const { return impl_->width; }
int CanvasWindow::drawableHeight() const { return impl_->height; }

}  // namespace snipnet
