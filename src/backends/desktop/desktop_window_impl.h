#pragma once
// State of a DesktopWindow, shared by its drawing and its input files.
// Internal to the desktop backend.
#include <SDL.h>

#include <memory>

#include "backends/desktop/desktop_window.h"
#include "backends/desktop/frame_pacer.h"
#include "backends/desktop/gl_context.h"
#include "backends/desktop/sdl_video.h"
#include "backends/gl/gl_functions.h"
#include "backends/gl/gl_renderer.h"
#include "platform/game_viewport.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/pointer_claim.h"

namespace snipnet {

struct DesktopWindow::Impl {
  // Declaration order is teardown order reversed: the renderer's GL objects
  // go first, while the context is still alive.
  SdlVideo video;
  SdlWindowPtr window;
  SdlContextPtr context;
  gl::Dialect dialect = gl::Dialect::Es300;
  gl::Functions gl;
  std::unique_ptr<GlRenderer> renderer;
  DrawList frame;  // refilled for every draw, its storage kept
  RenderStats stats;
  PointerClaim pointer;
  bool playerInput = true;  // see DesktopWindowOptions
  bool minimised = false;  // sent away: the game was told so, and is told when it is back
  FramePacer pacer;

  // Draws and swaps; returns how long the swap call took.
  // The engine drawn in the game's viewport, or letterboxed at a shape of its own (width > 0).
  FramePacer::Duration DrawAndSwap(const EngineHost& engine, int shapeWidth = 0, int shapeHeight = 0);
  // The refresh rate of the display the window is on (0 when unknown).
  double DisplayRefreshHz() const;

  // Opens the window with the first context that can be had, and loads GL.
  void OpenGlWindow(const DesktopWindowOptions& options);
  void HandleEvent(const SDL_Event& event, EngineHost& engine);
  // The game's screen in the drawable as it is now.
  PixelRect Viewport() const;
  // Window points and finger fractions as drawable pixels.
  Vec2 WindowPointToPixel(int x, int y) const;
  Vec2 FingerToPixel(float x, float y) const;
  // Pointer events, in pixels of the drawable, to the engine.
  void PointerDown(EngineHost& engine, Vec2 drawablePixel);
  void PointerMoveOrUp(EngineHost& engine, PointerPhase phase, Vec2 drawablePixel);
  // F11 and Alt+Enter; true when the key was one of them.
  bool HandleWindowKey(const SDL_KeyboardEvent& key);
  void ToggleFullScreen();
  // The window size in points for the options: fitted to the display when asked.
  static void WindowSize(const DesktopWindowOptions& options, int& width, int& height);
  void SyncScreenSize(EngineHost& engine) const;
};

}  // namespace snipnet
