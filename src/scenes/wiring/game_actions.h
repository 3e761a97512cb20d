#pragma once
// The operations that the game screens' buttons name in their "click", each
// with the ids its buttons use, over the behaviours the building made.
#include "scenes/building/scene_parts.h"
#include "scenes/building/ui_builder.h"

namespace snipnet {

// `themes` is the number of colour themes, `boardRows` the board screen's rows.
UiActions GameActions(const SceneParts& parts, int themes, int boardRows);

}  // namespace snipnet
