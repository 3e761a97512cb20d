#pragma once
// Records every game at the host's input boundary: from each load of the game
// scene, its start and every input, so that the game can be watched again,
// shared and verified. A game that ends is kept in the store as the last
// game, and as the best one when it beats it. Recording appends a few bytes
// per input to a buffer reserved up front: nothing per frame.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/app_services.h"
#include "platform/input_tap.h"
#include "platform/prefs.h"
#include "replay/replay.h"

namespace snipnet {

// The stored keys of the kept games: a replay file as base64url text, and the
// best one's score.
inline constexpr const char* kReplayLastKey = "ReplayLast";
inline constexpr const char* kReplayBestKey = "ReplayBest";
inline constexpr const char* kReplayBestScoreKey = "ReplayBestScore";

// The last or best game `prefs` keeps; nothing, with the reason, without one
// or when it does not read (another content's, say).
std::optional<Replay> KeptReplay(const PrefStore& prefs, WatchedGame which, uint64_t contentFingerprint,
                                 std::string& error);

class ReplayRecorder final : public InputTap {
 public:
  // `gameScene` is the build index of the scene games are played in.
  ReplayRecorder(uint64_t contentFingerprint, int gameScene);

  void SceneLoaded(const EngineHost& engine, int buildIndex, const SceneStart& start) override;
  void Pointer(long frame, PointerPhase phase, Vec2 pixel) override;
  void Back(long frame, bool held) override;
  void Focus(long frame, bool gained) override;
  void ScreenSize(long frame, int width, int height) override;
  void GameEnded(EngineHost& engine, const GameOutcome& outcome, const GameLoss& loss) override;

  // The game scene recorded so far, up to the engine's current frame; nothing
  // outside the game scene.
  std::optional<Replay> Current(const EngineHost& engine) const;
  // The last game that ended in this run, if any.
  const std::optional<Replay>& lastEnded() const { return lastEnded_; }

 private:
  void Add(long frame, ReplayEvent::Kind kind, int x = 0, int y = 0);

  uint64_t content_;
  int gameScene_;
  bool recording_ = false;
  long base_ = 0;  // the engine's frame in which the scene was built
  Replay replay_;
  std::optional<Replay> lastEnded_;
};

}  // namespace snipnet
