#include "backends/desktop/window_frame_driver.h"

#include "platform/engine_host.h"

#include <thread>

#include "platform/engine.h"

namespace snipnet {

void WindowFrameDriver::Frame(EngineHost& engine, double realDelta) {
  if (!inputEngine_ || &engine == inputEngine_) {
    window_.PumpEvents(engine);
    engine.Frame(realDelta);
    window_.Draw(engine);
  } else {
    engine.Frame(realDelta);
    window_.DrawOfShape(engine, engine.camera().pixelWidth(), engine.camera().pixelHeight());
  }
  if (pace_ == Pace::AsDrawn) return;
  using std::chrono::steady_clock;
  due_ += std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(realDelta));
  const auto now = steady_clock::now();
  if (due_ > now) std::this_thread::sleep_until(due_);
  // A slow frame is made up by the next ones; a long stall (a scene being
  // built) is not, so the game does not race afterwards.
  else if (now - due_ > std::chrono::milliseconds(300)) due_ = now;
}

bool WindowFrameDriver::Screenshot(const std::string& path, std::string& error) {
  return window_.SaveScreenshot(path, error);
}

}  // namespace snipnet
