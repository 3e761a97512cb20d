#include <chrono>
#include <cstdio>
#include <string>

#include "app_modes.h"
#include "backends/desktop/desktop_window.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "desktop_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"
#include "platform/regular_file.h"
#include "replay/replay_format.h"
#include "replay/replay_player.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {

// A replay in a window at its own screen shape: the window's input goes to an
// engine of its own, never into the game being watched; the back key closes it.
int RunWatch(const Options& options, const std::string& content) {
  const RegularFileText file = ReadRegularFile(options.replayPath, kMaxReplayBytes);
  if (!file.error.empty()) {
    std::fprintf(stderr, "snipnet: %s %s\n", options.replayPath.c_str(), file.error.c_str());
    return 2;
  }
  std::string error;
  std::optional<Replay> replay = DecodeReplay(file.text, ContentFingerprint(content), error);
  if (!replay) {
    std::fprintf(stderr, "snipnet: %s: %s\n", options.replayPath.c_str(), error.c_str());
    return 2;
  }
  DesktopWindow window({"Snipnet replay", replay->width, replay->height, true});
  EngineHost watched(MemoryServices());
  RegisterScenes(watched, content);
  ReplayPlayer player(std::move(*replay), game_starts::kGameScene);
  player.Begin(watched);
  EngineHost controls(MemoryServices());
  HeadlessDriver driver;
  FixedStepClock clock;
  auto last = std::chrono::steady_clock::now();
  while (!controls.quitRequested() && !controls.input().backHeld()) {
    window.PumpEvents(controls);
    controls.Frame(0);
    const auto now = std::chrono::steady_clock::now();
    const int steps = clock.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < steps; ++i)
      if (!player.Step(watched, driver, FixedStepClock::kStep)) break;
    window.PresentFrame(watched);
  }
  return 0;
}

}  // namespace snipnet
