#pragma once
// The score card of a game: the game played to its end in an engine of its
// own, its screens put away, and the card shown over the final network in
// the theme's colours, with the score, the date and, for the day's network,
// the day. The host draws it into a picture.
#include <functional>
#include <memory>
#include <string>

#include "replay/replay.h"

namespace snipnet {

class EngineHost;

// The card's lines for a game: the score, and the date it was played on
// (with "Daily" for the day's network).
struct ScoreCardText {
  std::string score;
  std::string date;
};
ScoreCardText CardText(const Replay& replay, int score, bool daily);

// Plays `replay` to its end in `engine` (fresh, the game's scenes registered)
// and shows its card; answers the score it reached.
int ShowScoreCard(EngineHost& engine, const Replay& replay, int gameScene, int dailyMode);

}  // namespace snipnet
