/*
 * Shows a replay in a window and carries an accepted challenge back to the game. WatchInWindow
 * runs the viewing loop and returns a Watched, which says whether the window was closed and which
 * start, if any, the player wants to play; PlayThisStart applies that to an engine. RunWatch does
 * this for a replay file, and KeptGame fetches a game from an engine's store for the other
 * callers.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app_modes.h"
#include "watching.h"
#include "backends/desktop/desktop_window.h"
#include "desktop_services.h"
#include "backends/headless/headless_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "platform/game_viewport.h"
#include "platform/input_tap.h"
#include "platform/regular_file.h"
#include "replay/replay_format.h"
#include "replay/replay_recorder.h"
#include "replay/replay_verify.h"
#include "replay/replay_viewer.h"
#include "replay/watch_input.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

}  // namespace

Watched WatchInWindow(DesktopWindow& window, Replay replay, const std::string& content) {
  // Copied out first, because the replay is moved into the viewer on the next line.
  const int width = replay.width, height = replay.height;
  ReplayViewer viewer([&content] { return ReplayEngine(content); }, std::move(replay), game_starts::kGameScene);
  // A second engine that just receives the window's events. Its input tap passes taps and the back
  // action to this loop, so they don't go straight to the engine playing the replay.
  EngineHost controls(MemoryServices());
  WatchInput input;
  controls.SetInputTap(&input);
  auto last = std::chrono::steady_clock::now();
  while (!viewer.closeRequested()) {
    window.PumpEvents(controls);
    controls.Frame(0);
    if (controls.quitRequested()) return {true, std::nullopt, 0};
    if (input.TakeBack()) break;
    // A tap lands in the game's viewport of the window; the replay is drawn at its own shape.
    const PixelRect v = GameViewport(window.drawableWidth(), window.drawableHeight());
    const PixelRect f = FitShape(window.drawableWidth(), window.drawableHeight(), width, height);
    for (const Vec2 tap : input.TakeTaps()) {
      const float scale = float(width) / float(f.width);
      // Moves a tap from the viewport's origin to the drawn replay's, then scales it to replay
      // pixels. With v.x 30, f.x 10, a drawn width of 540 and a replay width of 1080, a tap at x
      // 100 becomes (100 + 20) * 2 = 240. One scale serves both axes because the replay keeps its
      // shape.
      viewer.Tap({(tap.x + float(v.x - f.x)) * scale, (tap.y + float(v.y - f.y)) * scale});
    }
    const auto now = std::chrono::steady_clock::now();
    viewer.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    window.PresentFrameOfShape(viewer.engine(), width, height);
  }
  Watched watched;
  // Leaving without a challenge returns the start unset, which callers read as nothing to play.
  if (viewer.challengeRequested()) {
    watched.challengeStart = viewer.replay().start;
    watched.challengeScore = viewer.replay().outcome.score;
  }
  return watched;
}

void PlayThisStart(EngineHost& engine, const Watched& watched) {
  // Does nothing without a challenge, so callers may pass on whatever WatchInWindow returned.
  if (watched.challengeStart) game_starts::PlayThisStart(engine, *watched.challengeStart, watched.challengeScore);
}

std::optional<Replay> KeptGame(const EngineHost& engine, WatchedGame which, const std::string& content) {
  std::string error;
  std::optional<Replay> replay = KeptReplay(engine.prefs(), which, ContentFingerprint(content), error);
  if (!replay) std::fprintf(stderr, "snipnet: no game to watch: %s\n", error.c_str());
  return replay;
}

int RunWatch(const Options& options, const std::string& content) {
  const RegularFileText file = ReadRegularFile(options.replayPath, kMaxReplayBytes);
  if (!file.error.empty()) {
    std::fprintf(stderr, "snipnet: %s %s\n", options.replayPath.c_str(), file.error.c_str());
    return 2;
  }
  std::string error;
  // The fingerprint of the current content goes in with the text, so the content folder must be
  // settled before decoding.
  std::optional<Replay> replay = DecodeReplay(file.text, ContentFingerprint(content), error);
  if (!replay) {
    std::fprintf(stderr, "snipnet: %s: %s\n", options.replayPath.c_str(), error.c_str());
    return 2;
  }
  DesktopWindow window(GameWindowOptions(options, "Snipnet replay"));
  const Watched watched = WatchInWindow(window, std::move(*replay), content);
  // Also the way out when the window was closed, since that result carries no start.
  if (!watched.challengeStart) return 0;
  // The player takes up the challenge: the game itself, from the shared start.
  return PlayInWindow(options, window, content, &watched);
}

}  // namespace snipnet
