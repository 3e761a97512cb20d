#include "backends/desktop/desktop_window.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "backends/desktop/desktop_window_impl.h"
#include "backends/desktop/gl_context.h"
#include "backends/desktop/ui_fonts.h"
#include "platform/engine_host.h"

namespace snipnet {
void DesktopWindow::Impl::WindowSize(const DesktopWindowOptions& options, int& width, int& height) {
  width = options.width;
  height = options.height;
  SDL_Rect usable{};
  if (!options.fitDisplay || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 ||
      usable.h <= 0)
    return;
  // Most of the display's height, with room for panels and the title bar; in
  // points, so a high-DPI display gets a drawable of more pixels.
  const double shape = double(options.width) / double(options.height);
  // Height leads and width limits. 540 x 960 on a usable 1920 x 1040 gives h = 884 and w = 497.25,
  // so 497 x 884. On 500 x 1000 the width 478 exceeds the limit of 425, so w becomes 425 and h
  // 755.
  double h = usable.h * 0.85, w = h * shape;
  if (w > usable.w * 0.85) {
    w = usable.w * 0.85;
    h = w / shape;
  }
  // Truncation could give 0 on a tiny display or with an extreme shape, so each side stays at
  // least 1.
  width = std::max(1, int(w));
  height = std::max(1, int(h));
}

void DesktopWindow::Impl::OpenGlWindow(const DesktopWindowOptions& options) {
  Impl& m = *this;
  int width = 0, height = 0;
  WindowSize(options, width, height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  m.dialect = OpenGlContext({options.title, width, height, flags, options.allowOpenGlEs}, m.window, m.context);
  // Some servers (Xvfb) refuse, some drivers ignore it; PresentFrame then
  // paces the loop itself.
  SDL_GL_SetSwapInterval(1);
  m.gl = gl::LoadFunctions(SDL_GL_GetProcAddress);
}

DesktopWindow::DesktopWindow(const DesktopWindowOptions& options)
    : impl_(std::make_unique<Impl>()) {
  if (!impl_->video.ok()) throw std::runtime_error("Cannot start SDL video: " + impl_->video.error());
  if (options.width <= 0 || options.height <= 0)
    throw std::runtime_error("The window size must be positive");
  impl_->OpenGlWindow(options);
  impl_->playerInput = options.playerInput;
  impl_->renderer = std::make_unique<GlRenderer>(impl_->gl, impl_->dialect, FindUiFonts());
  impl_->pacer.SetRefreshRate(impl_->DisplayRefreshHz());
}

// Defaulted here, where Impl is a complete type that unique_ptr can delete.
DesktopWindow::~DesktopWindow() = default;

FramePacer::Duration DesktopWindow::Impl::DrawAndSwap(const EngineHost& engine, int shapeWidth,
                                                      int shapeHeight) {
  SDL_GL_MakeCurrent(window.get(), context.get());
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window.get(), &w, &h);
  const PixelRect v = shapeWidth > 0 ? FitShape(w, h, shapeWidth, shapeHeight) : GameViewport(w, h);
  engine.FillDrawList(frame);
  stats = renderer->Render(frame, v.width, v.height);
  renderer->PresentToWindow(v.x, v.y, w, h, frame.background);
  const auto before = FramePacer::Clock::now();
  SDL_GL_SwapWindow(window.get());
  return FramePacer::Clock::now() - before;
}

double DesktopWindow::Impl::DisplayRefreshHz() const {
  SDL_DisplayMode mode{};
  // The 0 makes the pacer assume its fallback rate.
  if (SDL_GetWindowDisplayMode(window.get(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void DesktopWindow::Draw(const EngineHost& engine) { impl_->DrawAndSwap(engine); }

bool DesktopWindow::SaveFrameOf(const EngineHost& engine, int width, int height, const std::string& path,
                                std::string& error) {
  SDL_GL_MakeCurrent(impl_->window.get(), impl_->context.get());
  engine.FillDrawList(impl_->frame);
  impl_->renderer->Render(impl_->frame, width, height);
  return impl_->renderer->SaveLastFrame(path, error);
}

void DesktopWindow::DrawOfShape(const EngineHost& engine, int width, int height) {
  impl_->DrawAndSwap(engine, width, height);
}

void DesktopWindow::PresentFrame(const EngineHost& engine) { PresentFrameOfShape(engine, 0, 0); }

void DesktopWindow::PresentFrameOfShape(const EngineHost& engine, int width, int height) {
  const FramePacer::Duration swapTook =
      showing() ? impl_->DrawAndSwap(engine, width, height) : FramePacer::Duration::zero();
  impl_->pacer.EndFrame(swapTook);
}

void DesktopWindow::Impl::ToggleFullScreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test also recognises the mode set
  // below.
  const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN;
  // The desktop's own mode: no mode switch, the game's screen is laid out
  // again for the monitor's shape.
  SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::ToggleFullScreen() { impl_->ToggleFullScreen(); }

bool DesktopWindow::fullScreen() const {
  return SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_FULLSCREEN;
}

int DesktopWindow::screenWidth() const { return impl_->Viewport().width; }
int DesktopWindow::screenHeight() const { return impl_->Viewport().height; }

bool DesktopWindow::showing() const {
  const Uint32 flags = SDL_GetWindowFlags(impl_->window.get());
  return !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

bool DesktopWindow::SaveScreenshot(const std::string& path, std::string& error) const {
  return impl_->renderer->SaveLastFrame(path, error);
}

const RenderStats& DesktopWindow::lastFrameStats() const { return impl_->stats; }

int DesktopWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window.get(), &w, &h);
  return w;
}

int DesktopWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window.get(), &w, &h);
  return h;
}

bool DesktopWindow::usesOpenGlEs() const { return impl_->dialect == gl::Dialect::Es300; }

}  // namespace snipnet
