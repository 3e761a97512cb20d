/*
 * Builds an engine sized to its window with the scenes registered; the scripted form also loads
 * scene 0 and runs one frame.
 */
#include "targets/desktop/window_game.h"

#include "scenes/scenes.h"

namespace snipnet {

std::unique_ptr<EngineHost> GameEngineIn(const DesktopWindow& window, EngineServices services, uint32_t seed,
                                         const std::string& contentDir, InputTap* tap) {
  auto engine = std::make_unique<EngineHost>(std::move(services), seed);
  engine->SetInputTap(tap);
  // The scenes are laid out for the screen they will be shown on.
  engine->SetScreenSize(window.screenWidth(), window.screenHeight());
  RegisterScenes(*engine, contentDir);
  return engine;
}

// Members initialise in the header's declaration order: engine_ reads the size of window_ and
// driver_ takes both, so window_ must stay first and driver_ last.
ScriptedWindowGame::ScriptedWindowGame(const DesktopWindowOptions& windowOptions, EngineServices services,
                                       uint32_t seed, const std::string& contentDir, WindowFrameDriver::Pace pace,
                                       InputTap* tap)
    : window_(windowOptions),
      engine_(GameEngineIn(window_, std::move(services), seed, contentDir, tap)),
      driver_(window_, pace, engine_.get()) {
  engine_->LoadScene(0);
  // A step of zero seconds gives the script a first frame without advancing time.
  driver_.Frame(*engine_, 0);
}

}  // namespace snipnet
