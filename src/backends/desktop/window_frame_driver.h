#pragma once
// Frames run in a real window: each pumps the window's events, runs the
// engine and draws, so that a screenshot shows the latest frame. Given the
// engine the window's input belongs to, any other engine it runs (a game
// watched again) hears none of that input and keeps its own screen, drawn at
// its own shape in the window.
#include <chrono>
#include <string>

#include "backends/desktop/desktop_window.h"
#include "platform/frame_driver.h"

namespace snipnet {

class WindowFrameDriver : public FrameDriver {
 public:
  enum class Pace {
    AsDrawn,    // the next frame as soon as this one is drawn
    WallClock,  // each frame waits for its time, so what plays is heard in time
  };
  WindowFrameDriver(DesktopWindow& window, Pace pace, const EngineHost* inputEngine = nullptr)
      : window_(window), pace_(pace), inputEngine_(inputEngine) {}
  void Frame(EngineHost& engine, double realDelta) override;
  bool Screenshot(const std::string& path, std::string& error) override;

 private:
  DesktopWindow& window_;
  Pace pace_;
  const EngineHost* inputEngine_;
  std::chrono::steady_clock::time_point due_ = std::chrono::steady_clock::now();
};

}  // namespace snipnet
