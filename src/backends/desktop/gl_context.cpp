#include "backends/desktop/gl_context.h"

#include <SDL.h>

#include <cstdio>
#include <stdexcept>

#include "backends/gl/leak_check_pause.h"

namespace snipnet {
namespace {

struct ContextRequest {
  gl::Dialect dialect;
  int profile, major, minor;
  const char* name;
};

// The ES context speaks the same shader dialect as WebGL 2; desktop GL 3.3
// core is the fallback for drivers without ES.
constexpr ContextRequest kRequests[] = {
    {gl::Dialect::Es300, SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {gl::Dialect::Core330, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

}  // namespace

void SdlWindowDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void SdlContextDeleter::operator()(void* c) const { SDL_GL_DeleteContext(c); }

gl::Dialect OpenGlContext(const GlWindowAsk& ask, SdlWindowPtr& window, SdlContextPtr& context) {
  const LeakCheckPause thirdParty;  // the GL driver's start-up
  std::string failures;
  for (const ContextRequest& request : kRequests) {
    if (request.dialect == gl::Dialect::Es300 && !ask.allowOpenGlEs) continue;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer draws straight into the window
    // The window system decides at creation how GL is reached, so each
    // request gets a fresh window.
    window.reset(SDL_CreateWindow(ask.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ask.width,
                                  ask.height, SDL_WINDOW_OPENGL | ask.flags));
    if (!window) {
      failures += std::string(request.name) + ": no window (" + SDL_GetError() + "); ";
      continue;
    }
    context.reset(SDL_GL_CreateContext(window.get()));
    if (!context) {
      failures += std::string(request.name) + ": " + SDL_GetError() + "; ";
      window.reset();
      continue;
    }
    if (&request != &kRequests[0] && ask.allowOpenGlEs)
      std::fprintf(stderr, "snipnet: %s is unavailable, drawing with %s\n", kRequests[0].name, request.name);
    SDL_GL_MakeCurrent(window.get(), context.get());
    return request.dialect;
  }
  throw std::runtime_error("Cannot open a GL window: " + failures);
}

}  // namespace snipnet
