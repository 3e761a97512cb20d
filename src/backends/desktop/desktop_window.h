#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (GL 3.3
// core when ES is unavailable), the input it turns into engine events, and the
// renderer that draws the engine's scene into it. Names no third-party type.
#include <memory>
#include <string>

#include "backends/gl/render_stats.h"

namespace snipnet {

class EngineHost;

struct DesktopWindowOptions {
  std::string title = "Snipnet";
  int width = 540;   // window points; the drawable may hold more pixels on high-DPI screens
  int height = 960;
  bool visible = true;  // hidden windows still draw, for screenshots
  bool allowOpenGlEs = true;  // false goes straight to desktop GL 3.3 core
  // Size the window to the display it opens on, keeping the shape of
  // width x height, rather than to width x height points.
  bool fitDisplay = false;
  // False for a window an automation script drives: the display's pointer,
  // touches and back key reach no game (a stray hover, such as another window
  // opening under the cursor, would move the script's finger). Its window keys
  // (full screen) still work.
  bool playerInput = true;
};

class DesktopWindow {
 public:
  // Throws std::runtime_error with the reason when no window or GL context can be made.
  explicit DesktopWindow(const DesktopWindowOptions& options = {});
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Delivers pending window events to the engine: pointer (mouse, or the first
  // finger) in pixels of the game's screen from its top-left, Escape and the
  // Android back key as the back key, a minimised window as a lost focus (and
  // its sound paused until it is restored), quitting; F11 and
  // Alt+Enter toggle full screen. Keeps the engine's screen size equal to the
  // game's part of the drawable (see game_viewport.h).
  void PumpEvents(EngineHost& engine);
  // Draws the engine's scene and shows it.
  void Draw(const EngineHost& engine);
  // The same for a screen of its own shape, letterboxed at FitShape.
  void DrawOfShape(const EngineHost& engine, int width, int height);
  // One frame of a window loop: draws and shows the scene unless the window
  // is hidden or minimised, then waits for the display's next frame time
  // unless the swap already waited for it.
  void PresentFrame(const EngineHost& engine);
  // The same for a screen of its own shape (a game watched again), letterboxed
  // in the window at FitShape.
  void PresentFrameOfShape(const EngineHost& engine, int width, int height);
  // False while the window is hidden or minimised.
  bool showing() const;
  // Full screen on the window's display, or back to a window.
  void ToggleFullScreen();
  bool fullScreen() const;
  // Draws the engine's scene at width x height pixels into a PNG file, not
  // into the window (a score card); false with the reason in `error`.
  bool SaveFrameOf(const EngineHost& engine, int width, int height, const std::string& path,
                   std::string& error);
  // Saves the last drawn frame as a PNG; false with the reason in `error`.
  bool SaveScreenshot(const std::string& path, std::string& error) const;

  const RenderStats& lastFrameStats() const;
  int drawableWidth() const;  // the whole drawable, in pixels
  int drawableHeight() const;
  int screenWidth() const;  // the game's part of it, in pixels
  int screenHeight() const;
  bool usesOpenGlEs() const;  // false on the desktop GL fallback

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
