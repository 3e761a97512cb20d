#pragma once
// The two scenes' objects: the splash (build index 0), whole, and the game
// scene's (build index 1) in two steps, its behaviours and then its screens,
// so that the wiring can name what the screens' buttons call in between
// (scenes/scenes.h puts the steps together). Built from content that was read
// and checked at start-up.
#include "platform/engine.h"
#include "scenes/building/scene_parts.h"
#include "scenes/building/ui_builder.h"
#include "scenes/content/game_content.h"

namespace snipnet {

void BuildSplashScene(Engine& engine, const GameContent& content);
// The canvas with the controller, the theme applier, the swipe and their
// tables, and the holders of the other behaviours and of the audio sources.
SceneParts BuildGameBehaviours(Engine& engine, const GameContent& content);
// The screens, whose buttons call `actions`, the theme list, the animation
// controllers, the tutorial, the network and the swipe's cut line; every
// named element goes into `ui`.
void BuildGameScreens(Engine& engine, const GameContent& content, const UiActions& actions, SceneParts& parts,
                      UiIndex& ui);

}  // namespace snipnet
