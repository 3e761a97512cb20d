#pragma once
// The game in a desktop window, set up one way for the program (play, watch,
// --control) and the measuring program: the engine over the services, sized
// to the window's screen, with the game's scenes registered.
#include <cstdint>
#include <memory>
#include <string>

#include "backends/desktop/desktop_window.h"
#include "backends/desktop/window_frame_driver.h"
#include "platform/engine_host.h"

namespace snipnet {

// The engine of the game shown in `window`; `tap` (may be null) hears its
// input from the first frame. No scene is loaded yet: the caller chooses the
// first one (the splash, or a challenge's start).
std::unique_ptr<EngineHost> GameEngineIn(const DesktopWindow& window, EngineServices services, uint32_t seed,
                                         const std::string& contentDir, InputTap* tap = nullptr);

// A window that a script drives frame by frame (--control, the measuring
// program): the window, the game in it on its first scene, and the driver
// of its frames, the first one already drawn.
class ScriptedWindowGame {
 public:
  // Throws std::runtime_error when no window can be opened.
  ScriptedWindowGame(const DesktopWindowOptions& windowOptions, EngineServices services, uint32_t seed,
                     const std::string& contentDir, WindowFrameDriver::Pace pace, InputTap* tap = nullptr);

  DesktopWindow& window() { return window_; }
  EngineHost& engine() { return *engine_; }
  WindowFrameDriver& driver() { return driver_; }

 private:
  DesktopWindow window_;
  std::unique_ptr<EngineHost> engine_;
  WindowFrameDriver driver_;
};

}  // namespace snipnet
