#pragma once
// Designer-tuned values of the background shapes, as content/background.json
// holds them (read by the scenes layer: scenes/content/background_reader.h).
#include "platform/math.h"

namespace snipnet {

struct BackgroundContent {
  Vec2 randomScale{0.5f, 1.5f};  // shape size range
  Vec2 randomSpawn{1, 3};        // pause between shapes, game seconds
  float fallSpeed = 1;           // world units per game second
};

}  // namespace snipnet
