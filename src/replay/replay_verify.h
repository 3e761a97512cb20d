#pragma once
// Plays a replay headless, as fast as it goes, with the game's own scenes and
// an empty store holding only what the replay carries, and reports what the
// game made of it: the referee of shared games and of the scores board.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene_start.h"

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

// Verifies `bytes` against the content of `contentDir`; nothing, with one
// line in `error`, for a replay it refuses.
std::optional<VerifiedGame> VerifyReplay(std::string_view bytes, const std::string& contentDir, std::string& error);

// The line `snipnet verify` prints for the result.
std::string VerifiedLine(const std::optional<VerifiedGame>& game, const std::string& error);

}  // namespace snipnet
