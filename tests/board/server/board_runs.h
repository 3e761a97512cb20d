#pragma once
// Runs for the board's tests: a game of the real scenes recorded once, and
// replays made from it (another seed, the day's network, a forged score),
// each a real game that the referee plays to its end.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "replay/replay.h"

namespace snipnet::testing {

struct BoardPlayer {
  std::string id, key;
};
// The n-th player of a test: ids and keys as the game makes them.
BoardPlayer PlayerNumber(int n);

// A short game played through the automation interface and lost on a node.
const std::string& PlayedGame();

// The played game with `change` made to it, written again as a replay.
std::string Reworked(const std::function<void(Replay&)>& change);
// The played game's inputs on another network (seed `seed`), so that every seed is another run.
std::string OnSeed(uint32_t seed);
// The day's network of `day` (days since 1970) with the played game's inputs.
std::string DailyOf(long day);
// A game of `frames` frames in which the player does nothing: slow to play again.
std::string IdleGame(long frames, uint32_t seed);

// The body of POST /v1/runs.
std::string RunBody(const std::string& replay, const BoardPlayer& player, const std::string& name,
                    const nlohmann::json& extra = nlohmann::json::object());

uint64_t ThisContent();

}  // namespace snipnet::testing
