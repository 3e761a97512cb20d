// How window events become engine events.
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/desktop_window_impl.h"
#include "platform/engine_host.h"

namespace snipnet {

// Drains the whole queue, then compares sizes once more, so the engine's screen is right even when
// no size event arrived.
void DesktopWindow::PumpEvents(EngineHost& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) impl_->HandleEvent(event, engine);
  impl_->SyncScreenSize(engine);
}

// Scales by drawable pixels per window point: with 540 points across 1080 pixels, x = 100 becomes
// 200. A window reporting zero points keeps a scale of 1 instead of dividing by zero.
Vec2 DesktopWindow::Impl::WindowPointToPixel(int x, int y) const {
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(window.get(), &pointsW, &pointsH);
  SDL_GL_GetDrawableSize(window.get(), &pixelsW, &pixelsH);
  const float sx = pointsW > 0 ? float(pixelsW) / float(pointsW) : 1.0f;
  const float sy = pointsH > 0 ? float(pixelsH) / float(pointsH) : 1.0f;
  return {float(x) * sx, float(y) * sy};
}

Vec2 DesktopWindow::Impl::FingerToPixel(float x, float y) const {
  // Finger positions are fractions of the window.
  int pixelsW = 0, pixelsH = 0;
  SDL_GL_GetDrawableSize(window.get(), &pixelsW, &pixelsH);
  return {x * float(pixelsW), y * float(pixelsH)};
}

// Measured afresh on each call, so pointer mapping and size syncing follow the drawable as it is
// now, with no stored rectangle to keep up to date.
PixelRect DesktopWindow::Impl::Viewport() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window.get(), &w, &h);
  return GameViewport(w, h);
}

// Compares first, so the engine is given a size only when it differs from its camera's.
void DesktopWindow::Impl::SyncScreenSize(EngineHost& engine) const {
  const PixelRect v = Viewport();
  if (v.width != engine.camera().pixelWidth() || v.height != engine.camera().pixelHeight())
    engine.SetScreenSize(v.width, v.height);
}

void DesktopWindow::Impl::PointerDown(EngineHost& engine, Vec2 drawablePixel) {
  const PixelRect v = Viewport();
  // A press on the bars beside the game's screen is no touch of the game.
  if (!OnViewport(v, drawablePixel)) {
    // HandleEvent has already claimed the pointer for this press. Giving it back keeps the
    // matching release from being queued as an Up without a Down.
    pointer.Release();
    return;
  }
  engine.QueuePointer(PointerPhase::Down, ToViewport(v, drawablePixel));
}

// Unlike PointerDown, this does not turn away positions on the bars: an Up must still reach the
// engine there, or the press it ends would stay open.
void DesktopWindow::Impl::PointerMoveOrUp(EngineHost& engine, PointerPhase phase, Vec2 drawablePixel) {
  // A swipe that runs onto the bars goes on along the screen's edge.
  engine.QueuePointer(phase, ToViewport(Viewport(), drawablePixel));
}

// Answers true for the key's repeats and its release as well, so the caller stops there, but
// toggles only on the first press; holding F11 does not flip back and forth. Enter without Alt is
// not a window key.
bool DesktopWindow::Impl::HandleWindowKey(const SDL_KeyboardEvent& key) {
  const bool enter = key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
  const bool toggle = key.keysym.scancode == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT));
  if (!toggle) return false;
  if (key.type == SDL_KEYDOWN && !key.repeat) ToggleFullScreen();
  return true;
}

namespace {
bool IsPointerOrTouch(Uint32 type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION ||
         type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}
}  // namespace

void DesktopWindow::Impl::HandleEvent(const SDL_Event& event, EngineHost& engine) {
  // Dropped before the pointer claim is touched. Quit and window events still pass, and keys are
  // sorted out in their own case.
  if (!playerInput && IsPointerOrTouch(event.type)) return;
  switch (event.type) {
    case SDL_QUIT:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT:
      // The app is sent away when its window is minimised, as a phone's app
      // is when another takes the screen: it loses its focus and is not
      // heard until it is back. A window that only loses the keyboard to
      // another stays in view and in play.
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
        // The flag pairs the two events: a repeated minimise tells the engine nothing new, and a
        // restore that follows no minimise, such as from a maximised window, is ignored.
        minimised = true;
        engine.QueueFocus(false);
        engine.audio().SetPaused(true);
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimised) {
        minimised = false;
        engine.QueueFocus(true);
        engine.audio().SetPaused(false);
      }
      // Done at once rather than left to the end of PumpEvents, so pointer events later in the
      // same queue are queued after the engine has the new size.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize(engine);
      // A window moved to another monitor takes that monitor's rate.
      if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_MOVED)
        pacer.SetRefreshRate(DisplayRefreshHz());
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The window keys are tried before playerInput is checked, which keeps full screen working
      // in a scripted window.
      if (HandleWindowKey(event.key) || !playerInput) break;
      const SDL_Scancode key = event.key.keysym.scancode;
      if (key != SDL_SCANCODE_ESCAPE && key != SDL_SCANCODE_AC_BACK) break;
      // Key repeats are left out, so holding the key queues one press, followed by one release.
      if (event.type == SDL_KEYDOWN && !event.key.repeat) engine.QueueBack(true);
      if (event.type == SDL_KEYUP) engine.QueueBack(false);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes from touches are skipped, since the finger cases below handle
      // the same touch.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (pointer.TakeForMouse()) PointerDown(engine, WindowPointToPixel(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !pointer.MouseMayMove())
        break;
      PointerMoveOrUp(engine, PointerPhase::Move, WindowPointToPixel(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // Needs the mouse to hold the claim, so letting go after a press on the bars queues nothing.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !pointer.HeldByMouse())
        break;
      pointer.Release();
      PointerMoveOrUp(engine, PointerPhase::Up, WindowPointToPixel(event.button.x, event.button.y));
      break;
    case SDL_FINGERDOWN:
      // A finger that is refused the claim stays unheard: its motion and lift fail the
      // HeldByFinger checks below.
      if (pointer.TakeForFinger(event.tfinger.fingerId))
        PointerDown(engine, FingerToPixel(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (pointer.HeldByFinger(event.tfinger.fingerId))
        PointerMoveOrUp(engine, PointerPhase::Move, FingerToPixel(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      // Only the holding finger's lift ends the press; another finger leaving the screen does not.
      if (!pointer.HeldByFinger(event.tfinger.fingerId)) break;
      pointer.Release();
      PointerMoveOrUp(engine, PointerPhase::Up, FingerToPixel(event.tfinger.x, event.tfinger.y));
      break;
    default:
      break;
  }
}

}  // namespace snipnet
