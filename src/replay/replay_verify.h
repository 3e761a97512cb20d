#pragma once
// Plays a replay headless, as fast as it goes, with the game's own scenes and
// an empty store holding only what the replay carries, and reports what the
// game made of it: the referee of shared games and of the scores board.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene_start.h"
#include "replay/replay.h"

namespace snipnet {

struct VerifiedGame {
  GameOutcome outcome;
  long frames = 0;
  std::string network;  // a hash of the final network (nodes and segments), 16 hex digits
  int version = 0;
};

class EngineHost;

// A fresh engine for a replay to play in: the game's scenes from `contentDir`
// over a store of its own, nothing played or shown, sounds and effects logged.
std::unique_ptr<EngineHost> ReplayEngine(const std::string& contentDir);

class SceneRegistration;

// The referee: the content of `contentDir` read once, then any number of
// replays played against it, each in a fresh engine of its own, from any
// number of threads at once.
class ReplayReferee {
 public:
  explicit ReplayReferee(const std::string& contentDir);
  ~ReplayReferee();
  ReplayReferee(const ReplayReferee&) = delete;
  ReplayReferee& operator=(const ReplayReferee&) = delete;

  uint64_t contentFingerprint() const { return fingerprint_; }

  // Nothing, with one line in `error`, for a replay it refuses, or one that
  // is still playing after `limit` of this thread's time.
  std::optional<VerifiedGame> Verify(std::string_view bytes, std::string& error,
                                     std::chrono::milliseconds limit = std::chrono::hours(1)) const;
  // The same for a replay already read.
  std::optional<VerifiedGame> Verify(Replay replay, std::string& error, std::chrono::milliseconds limit) const;

 private:
  std::unique_ptr<SceneRegistration> scenes_;
  uint64_t fingerprint_ = 0;
};

// Verifies `bytes` against the content of `contentDir`; nothing, with one
// line in `error`, for a replay it refuses.
std::optional<VerifiedGame> VerifyReplay(std::string_view bytes, const std::string& contentDir, std::string& error);

// The line `snipnet verify` prints for the result.
std::string VerifiedLine(const std::optional<VerifiedGame>& game, const std::string& error);

}  // namespace snipnet
