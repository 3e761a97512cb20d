#pragma once
// A window with a GL context of a dialect the renderer speaks: OpenGL ES 3.0
// (the shaders' WebGL 2 dialect) where the driver has it, else 3.3 core.
// Internal to the desktop backend and its tests.
#include <cstdint>
#include <memory>
#include <string>

#include "backends/gl/gl_functions.h"

struct SDL_Window;

namespace snipnet {

struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const;
};
struct SdlContextDeleter {
  void operator()(void* c) const;
};
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlContextPtr = std::unique_ptr<void, SdlContextDeleter>;

struct GlWindowAsk {
  std::string title;
  int width = 0, height = 0;  // points
  uint32_t flags = 0;         // SDL's window flags, beside SDL_WINDOW_OPENGL
  bool allowOpenGlEs = true;  // false: 3.3 core only
};

// Opens `window` with the first context the driver gives, makes it current
// and answers its dialect. Throws std::runtime_error naming every context
// tried and why it failed. SDL's video must be started.
gl::Dialect OpenGlContext(const GlWindowAsk& ask, SdlWindowPtr& window, SdlContextPtr& context);

}  // namespace snipnet
