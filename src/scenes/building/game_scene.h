#pragma once
// The two scenes: the splash (build index 0) and the game (build index 1),
// built from content that was read and checked at start-up.
#include "platform/engine.h"
#include "scenes/content/game_content.h"

namespace snipnet {

void BuildSplashScene(Engine& engine, const GameContent& content);
void BuildGameScene(Engine& engine, const GameContent& content);

}  // namespace snipnet
