/*
 * Runs the game in a window in real time. Each turn of the loop feeds window events to the engine,
 * turns elapsed time into fixed steps, lets the board client work between frames, serves requests
 * to watch or share a game, and draws. RunPlay opens the window for a plain start, or hands over
 * to RunWatch when a replay was named; RunWatch comes back to PlayInWindow if the player accepts
 * the challenge.
 */
#include <chrono>
#include <string>

#include "app_modes.h"
#include "backends/desktop/desktop_window.h"
#include "board_client/board_client.h"
#include "content_folder.h"
#include "desktop_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "platform/fixed_step_clock.h"
#include "replay/replay_recorder.h"
#include "scenes/content/content_fingerprint.h"
#include "sharing.h"
#include "targets/desktop/window_game.h"
#include "watching.h"

namespace snipnet {

int PlayInWindow(const Options& options, DesktopWindow& window, const std::string& content,
                 const Watched* challenge) {
  // Declared before the engine that is given its address, so that it is destroyed after it.
  ReplayRecorder recorder(ContentFingerprint(content), game_starts::kGameScene);
  const std::unique_ptr<EngineHost> game = GameEngineIn(window, DesktopServices(options), SeedFor(options), content,
                                                        &recorder);
  EngineHost& engine = *game;
  BoardClient board(BoardHttp(options), ContentFingerprint(content));
  if (challenge) {
    PlayThisStart(engine, *challenge);
  } else {
    engine.LoadScene(0);
  }
  window.PumpEvents(engine);
  engine.Frame(0);
  FixedStepClock clock;
  auto last = std::chrono::steady_clock::now();
  while (!engine.quitRequested()) {
    window.PumpEvents(engine);
    const auto now = std::chrono::steady_clock::now();
    const int steps = clock.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    // One turn may run several steps or none; a quit during a step drops the rest.
    for (int i = 0; i < steps && !engine.quitRequested(); ++i) engine.Frame(FixedStepClock::kStep);
    board.Between(engine, &recorder);
    std::optional<Replay> toWatch = board.TakeGameToWatch();
    // A request made in the game replaces a game offered by the board in the same turn.
    if (const auto which = engine.app().TakeWatchRequest()) toWatch = KeptGame(engine, *which, content);
    if (toWatch) {
      // The game waits where it is while a kept game or a board's is watched.
      const Watched watched = WatchInWindow(window, std::move(*toWatch), content);
      if (watched.windowClosed) return 0;
      PlayThisStart(engine, watched);
      // Time spent watching must not count as play: without this, a replay watched for 90 seconds
      // would reach the clock as one 90-second gap.
      last = std::chrono::steady_clock::now();
      continue;
    }
    if (const auto which = engine.app().TakeShareRequest()) {
      ShareKeptGame(window, engine, *which, content);
      last = std::chrono::steady_clock::now();
    }
    window.PresentFrame(engine);
  }
  return 0;
}

int RunPlay(const Options& options) {
  const std::string content = ContentFolder(options);  // before a window opens for nothing
  if (!options.replayPath.empty()) return RunWatch(options, content);
  DesktopWindow window(GameWindowOptions(options, "Snipnet"));
  return PlayInWindow(options, window, content, nullptr);
}

}  // namespace snipnet
