#pragma once
// Designer-tuned values of the background shapes, read from content/background.json.
#include <string>

#include "platform/math.h"

namespace snipnet {

struct BackgroundContent {
  Vec2 randomScale{0.5f, 1.5f};  // shape size range
  Vec2 randomSpawn{1, 3};        // pause between shapes, game seconds
  float fallSpeed = 1;           // world units per game second
};

// Throws std::runtime_error naming the file and the entry when the file is bad.
BackgroundContent LoadBackgroundContent(const std::string& path);

}  // namespace snipnet
