#pragma once
// Watching a game again: the replay plays in an engine of its own at its own
// screen shape, at 1x, 2x or 4x, paused, from the start again, with the
// game's "viewer" controls shown over it and the node that lost the game
// flashing. Taps on the controls are answered here and never reach the game,
// which is fed only what was recorded; watching writes nothing to the
// player's store (the watched engine has a store of its own).
#include <functional>
#include <memory>

#include "platform/frame_driver.h"
#include "platform/input_tap.h"
#include "replay/replay.h"
#include "replay/replay_player.h"

namespace snipnet {

// Whether a pixel of the engine's screen (top-left origin) lies on its named
// control, shown: the viewer's controls take no presses of the game's own.
bool OnControl(const EngineHost& engine, const char* name, Vec2 pixel);

class ReplayViewer final : private InputTap {
 public:
  // Makes a fresh engine with the game's scenes registered.
  using EngineFactory = std::function<std::unique_ptr<EngineHost>()>;

  ReplayViewer(EngineFactory makeEngine, Replay replay, int gameScene);
  ~ReplayViewer() override;
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // Plays the frames `wallSeconds` of watching hold at the chosen speed;
  // the host draws the engine after. Paused, nothing runs: a frame of no
  // length would still run the game's per-frame steps, which the recording
  // did not. Once the replay has ended, the game runs on without input, so
  // that the flash over the losing node goes on.
  void Advance(double wallSeconds);
  // One frame of the watching through `driver` (which may draw it), whatever
  // the speed: the automation's frames. Nothing runs while paused.
  void StepFrame(FrameDriver& driver);
  // A tap at a pixel of the watched screen (top-left origin). True when it hit a control.
  bool Tap(Vec2 pixel);
  // The back key, or the close control: the host ends watching.
  bool closeRequested() const { return close_; }
  // "Play this start": the host ends the watching and starts a game from the
  // watched game's start (its seed and what it was loaded for).
  bool challengeRequested() const { return challenge_; }

  void TogglePause();
  void NextSpeed();  // 1x, 2x, 4x, 1x...
  void Restart();

  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  bool ended() const { return player_->ended(); }
  long frame() const { return player_->frame(); }
  const Replay& replay() const { return player_->replay(); }
  EngineHost& engine() { return *engine_; }
  const EngineHost& engine() const { return *engine_; }

 private:
  void Begin();
  void ShowControls();
  void MarkLoss();
  // Of what the watched engine's input boundary hears, only the game's end.
  void GameEnded(EngineHost& engine, const GameOutcome& outcome, const GameLoss& loss) override;

  EngineFactory makeEngine_;
  Replay recorded_;
  int gameScene_;
  std::unique_ptr<EngineHost> engine_;
  std::unique_ptr<ReplayPlayer> player_;
  bool paused_ = false;
  int speed_ = 1;
  bool close_ = false;
  bool challenge_ = false;
  double owed_ = 0;        // wall seconds not yet played
  GameLoss loss_;
  double nextFlash_ = 0;   // real time of the watched engine
};

}  // namespace snipnet
