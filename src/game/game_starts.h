#pragma once
// What the game scene is loaded for (the mode of its SceneStart). Every game
// is played in a scene load of its own, so that a game follows from its start:
// its seed, the store and the input recorded from that load.
#include <cstdint>

#include "platform/scene_start.h"

namespace snipnet {
class Engine;
}

namespace snipnet::game_starts {

inline constexpr int kGameScene = 1;
inline constexpr int kMenu = 0;   // the menu, waiting for a game
inline constexpr int kPlay = 1;   // a game at once
inline constexpr int kDaily = 2;  // the day's network at once

// The day's network: the same seed for every player on one UTC date, for one
// content (a game made from other content is another game).
uint32_t DailySeed(long daysSinceEpoch, uint64_t contentFingerprint);

// The start of a game from a shared game's start ("Play this start"): its
// seed, and a game at once (the day's network stays the day's network).
SceneStart ChallengeStart(SceneStart shared);
// Loads the game scene from a shared game's start, its score to beat shown
// beside the player's when the game ends.
void PlayThisStart(Engine& engine, SceneStart shared, int theirScore);

}  // namespace snipnet::game_starts
