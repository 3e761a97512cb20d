#include "automation/game_state.h"

namespace snipnet {

void AddGameState(const Engine&, nlohmann::json&) {}

}  // namespace snipnet
