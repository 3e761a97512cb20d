#pragma once
// How a scene load begins: the seed the engine's generator takes as the scene
// is built, and what the scene is loaded for (a game's own meaning; 0 is a
// plain load). Everything a scene does follows from its start, the store and
// the input it is given, so a game recorded from its scene load plays again
// the same.
#include <cstdint>

#include "platform/math.h"

namespace snipnet {

struct SceneStart {
  uint32_t seed = 0;
  int mode = 0;
  bool operator==(const SceneStart&) const = default;
};

// What a game that ended reports: what the scores were made of.
struct GameOutcome {
  int score = 0;  // segments cut
  int coins = 0;  // coins collected
  int cuts = 0;   // swipes that cut at least one segment
  bool operator==(const GameOutcome&) const = default;
};

// Where a game was lost: the touched node's world position, for a watcher.
struct GameLoss {
  bool onNode = false;
  Vec3 node{};
};

}  // namespace snipnet
