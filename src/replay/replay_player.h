#pragma once
// Plays a replay: a fresh engine is set up as the game began (its store, date,
// screen and the input held), the game scene loaded from the same start, and
// each recorded frame's inputs queued through the same path as a player's
// before the frame runs. The engine must be new, its scenes registered.
#include "platform/frame_driver.h"
#include "replay/replay.h"

namespace snipnet {

class EngineHost;

class ReplayPlayer {
 public:
  ReplayPlayer(Replay replay, int gameScene) : replay_(std::move(replay)), gameScene_(gameScene) {}

  // Fills the engine's store, fixes its date, screen and input, and loads the
  // game scene, built at the end of a frame of no length, as it was.
  void Begin(EngineHost& engine);
  // Plays the next recorded frame through `driver` (a headless one, or a
  // window's, which draws it). False, and nothing run, once every frame is played.
  bool Step(EngineHost& engine, FrameDriver& driver, double frameSeconds);
  // The same with nothing drawn: the host draws when it will.
  bool Step(EngineHost& engine, double frameSeconds);

  long frame() const { return frame_; }
  bool ended() const { return frame_ >= replay_.frames; }
  const Replay& replay() const { return replay_; }

 private:
  Replay replay_;
  int gameScene_;
  long frame_ = 0;
  size_t next_ = 0;  // the next event to queue
};

}  // namespace snipnet
