// How the browser's events become engine events.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "backends/web/canvas_window_impl.h"
#include "platform/engine_host.h"
#include "platform/game_viewport.h"

// The canvas's box on the page, in CSS pixels: left, top, width, height.
EM_JS(void, snipnet_canvas_box, (const char* selector, double* box), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 1, height : 1};
  HEAPF64[box >> 3] = r.left;
  HEAPF64[(box >> 3) + 1] = r.top;
  HEAPF64[(box >> 3) + 2] = r.width;
  HEAPF64[(box >> 3) + 3] = r.height;
});

namespace snipnet {
namespace {

using Impl = CanvasWindow::Impl;

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  Impl& m = *static_cast<Impl*>(data);
  if (!m.engine || e->button != 0) return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
  const Vec2 at = m.ClientToPixel(double(e->clientX), double(e->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (m.pointer.TakeForMouse()) m.engine->QueuePointer(PointerPhase::Down, at);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (m.pointer.MouseMayMove()) m.engine->QueuePointer(PointerPhase::Move, at);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (!m.pointer.HeldByMouse()) return EM_FALSE;
      m.pointer.Release();
      m.engine->QueuePointer(PointerPhase::Up, at);
      return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  Impl& m = *static_cast<Impl*>(data);
  if (!m.engine) return EM_TRUE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const Vec2 at = m.ClientToPixel(double(t.clientX), double(t.clientY));
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (m.pointer.TakeForFinger(t.identifier)) m.engine->QueuePointer(PointerPhase::Down, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (m.pointer.HeldByFinger(t.identifier)) m.engine->QueuePointer(PointerPhase::Move, at);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
      case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        if (!m.pointer.HeldByFinger(t.identifier)) break;
        m.pointer.Release();
        m.engine->QueuePointer(PointerPhase::Up, at);
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming, long-press menu or mouse events made up from touches
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  Impl& m = *static_cast<Impl*>(data);
  if (!m.engine || std::strcmp(e->key, "Escape") != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_KEYDOWN && !e->repeat) m.engine->QueueBack(true);
  if (type == EMSCRIPTEN_EVENT_KEYUP) m.engine->QueueBack(false);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  Impl& m = *static_cast<Impl*>(data);
  if (!m.engine) return EM_FALSE;
  m.engine->QueueFocus(!e->hidden);
  // A hidden page gets no more animation frames: run one now, so the game
  // opens its pause screen before the page goes to sleep.
  if (e->hidden) m.engine->Frame(0);
  m.engine->audio().SetPaused(e->hidden);
  return EM_FALSE;
}

}  // namespace

Vec2 CanvasWindow::Impl::ClientToPixel(double clientX, double clientY) const {
  double box[4];
  snipnet_canvas_box(selector.c_str(), box);
  const double sx = box[2] > 0 ? width / box[2] : 1, sy = box[3] > 0 ? height / box[3] : 1;
  return ToViewport({0, 0, width, height}, {float((clientX - box[0]) * sx), float((clientY - box[1]) * sy)});
}

// Installs this window's handlers on the page, or (on = false) takes them all away again.
void CanvasWindow::Impl::SetCallbacks(bool on) {
  const char* canvas = selector.c_str();
  void* const data = on ? this : nullptr;
  const auto mouse = on ? OnMouse : nullptr;
  const auto touch = on ? OnTouch : nullptr;
  const auto key = on ? OnKey : nullptr;
  emscripten_set_mousedown_callback(canvas, data, EM_TRUE, mouse);
  // Moves and the release are followed off the canvas too, so a drag that
  // leaves it still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, mouse);
  emscripten_set_touchstart_callback(canvas, data, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, data, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, data, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, data, EM_TRUE, touch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, key);
  emscripten_set_visibilitychange_callback(data, EM_TRUE, on ? OnVisibility : nullptr);
}

void CanvasWindow::Impl::RegisterCallbacks() { SetCallbacks(true); }

void CanvasWindow::Impl::UnregisterCallbacks() {
  if (!engine) return;
  SetCallbacks(false);
  engine = nullptr;
}

}  // namespace snipnet
