#pragma once
// A background shape's own motion: a calm fall at constant speed in game
// time, so it stops while the game is paused.
#include "platform/behaviour.h"
#include "platform/render.h"

namespace snipnet {

class FallingShape : public Behaviour {
 public:
  float speed = 1;  // world units per second of game time, downwards

  void Update() override;
};

// The template of the background circle: a flat disc in `material` that falls at `fallSpeed`.
Template FallingCircleTemplate(MaterialPtr material, float fallSpeed);

}  // namespace snipnet
