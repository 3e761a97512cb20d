#pragma once
// The page's window: a WebGL 2 context on the page's canvas, the browser's
// touch, mouse, key and visibility events turned into engine events, and the
// GL renderer drawing the engine's scene into it. Names no browser type.
#include <memory>
#include <string>

#include "backends/gl/render_stats.h"

namespace snipnet {

class EngineHost;

class CanvasWindow {
 public:
  // `selector` names the canvas, as "#canvas". Throws std::runtime_error when
  // the browser gives no WebGL 2 context.
  explicit CanvasWindow(const std::string& selector);
  ~CanvasWindow();
  CanvasWindow(const CanvasWindow&) = delete;
  CanvasWindow& operator=(const CanvasWindow&) = delete;

  // From now on the canvas's events go to `engine`: the pointer (mouse, or the
  // first finger down; other fingers are ignored) in canvas pixels from the
  // top-left, Escape as the back key, the page hidden or shown as focus lost or
  // gained.
  void Attach(EngineHost& engine);
  // Places the canvas on the game's part of its box on the page (the nearest
  // portrait shape, see game_viewport.h) at the device's pixel resolution, and
  // keeps the engine's screen size equal to it.
  void SyncSize(EngineHost& engine);
  void Draw(const EngineHost& engine);
  // Draws a screen of width x height pixels (a game watched again at the
  // shape it was played at) letterboxed in the canvas, in the largest
  // rectangle of its shape in the middle; the rest takes its background colour.
  void DrawOfShape(const EngineHost& engine, int width, int height);
  // The engine drawn offscreen at width x height as PNG bytes (a score card);
  // false with a message when it cannot be made. The canvas keeps its picture.
  bool PngOf(const EngineHost& engine, int width, int height, std::string& png, std::string& error);
  // Writes the last drawn frame as a PNG file (in the page's own file system).
  bool SaveScreenshot(const std::string& path, std::string& error) const;

  const RenderStats& lastFrameStats() const;
  int drawableWidth() const;
  int drawableHeight() const;

  struct Impl;  // internal to the web backend; named here for its event callbacks

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace snipnet
