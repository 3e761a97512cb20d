#pragma once
// Builds the animation controllers that content/animations.json describes.
#include "platform/animator.h"
#include "scenes/building/ui_builder.h"
#include "scenes/content/animation_content.h"

namespace snipnet {

// Adds the controller to its host (or to a new holder under `canvas`) with
// every pose target resolved by name.
Animator& BuildAnimator(Engine& engine, const AnimControllerSpec& spec, const UiIndex& index, GameObject& canvas);

}  // namespace snipnet
