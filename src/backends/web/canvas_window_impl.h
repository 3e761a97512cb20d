#pragma once
// State of a CanvasWindow, shared by its drawing and its input files.
// Internal to the web backend.
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>

#include "backends/gl/gl_functions.h"
#include "backends/gl/gl_renderer.h"
#include "backends/web/canvas_window.h"
#include "platform/math.h"
#include "platform/pointer_claim.h"

namespace snipnet {

struct CanvasWindow::Impl {
  std::string selector;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  gl::Functions gl;
  std::unique_ptr<GlRenderer> renderer;
  DrawList frame;  // refilled for every draw, its storage kept
  RenderStats stats;
  PointerClaim pointer;
  EngineHost* engine = nullptr;
  int width = 0, height = 0;  // drawable pixels
  int stageWidth = 0, stageHeight = 0;  // device pixels of the box the canvas is placed in
  std::optional<Color> pageColor;  // the page's colour around the canvas, once set

  ~Impl();
  void TakePageColor(Color background);  // the page around the canvas takes the game's background
  void RegisterCallbacks();
  void UnregisterCallbacks();
  void SetCallbacks(bool on);
  // A point in CSS pixels of the page to canvas pixels from the top-left,
  // held at the canvas's edges (a swipe that runs onto the bars goes on along them).
  Vec2 ClientToPixel(double clientX, double clientY) const;
};

}  // namespace snipnet
