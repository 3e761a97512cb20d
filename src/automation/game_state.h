#pragma once
// The game's own fields of the `state` answer (game, network, cut, hud,
// colors, theme, market, music, teach), read from the live behaviours.
#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace snipnet {

void AddGameState(const Engine& engine, nlohmann::json& state);

}  // namespace snipnet
