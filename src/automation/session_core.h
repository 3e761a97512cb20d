#pragma once
// The state a session runs on: the game, the replay being watched, and the
// input path the commands drive. The commands' handlers work through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "backends/headless/headless_driver.h"
#include "board_client/board_client.h"
#include "platform/engine_host.h"
#include "platform/frame_driver.h"
#include "replay/replay_format.h"
#include "replay/replay_recorder.h"
#include "replay/replay_viewer.h"

namespace snipnet {

constexpr double kFrameSeconds = 1.0 / 60.0;

nlohmann::json ErrorAnswer(std::string message);

struct SessionCore {
  std::unique_ptr<EngineHost> ownedEngine;
  std::unique_ptr<ReplayRecorder> ownedRecorder;
  std::unique_ptr<BoardClient> ownedBoard;
  HeadlessDriver headless;
  EngineHost* engine = nullptr;
  EngineHost* liveEngine = nullptr;  // the game; `engine` is the watched one while a replay plays
  FrameDriver* driver = nullptr;
  const ReplayRecorder* recorder = nullptr;
  BoardClient* board = nullptr;
  std::string contentDir;
  bool quit = false;

  // A replay being watched, in an engine of its own with the viewer's controls.
  std::unique_ptr<ReplayViewer> watch;
  std::function<void(WatchedGame)> share;

  void Frames(long n);
  void WatchKept(WatchedGame which);
  void Watch(Replay replay);
  // While a replay plays, a release answers the viewer's controls, the back
  // key ends the watching and the focus is the watcher's: nothing reaches the
  // watched game but what was recorded.
  void QueuePointer(PointerPhase phase, Vec2 p);
  void QueueBack(bool held);
  void QueueFocus(bool gained);
  // Down and up at `p`, a frame each.
  void Tap(Vec2 p);
  bool GameInPlay() const;
  nlohmann::json StopWatching();
  // The answer of a command that ran frames: the clocks.
  nlohmann::json Clocks() const;
};

}  // namespace snipnet
