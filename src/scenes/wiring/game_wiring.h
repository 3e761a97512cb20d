#pragma once
// Connects what the game scene's building made: every reference field of the
// behaviours and every table. Each field names the layout element of the same
// name, so a renamed or missing element stops start-up with its name.
#include "scenes/building/scene_parts.h"
#include "scenes/building/ui_builder.h"
#include "scenes/content/game_content.h"

namespace snipnet {

void WireGameScene(const SceneParts& parts, const UiIndex& ui, const GameContent& content);

}  // namespace snipnet
