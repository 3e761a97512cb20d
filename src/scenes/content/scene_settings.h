#pragma once
// Settings of the game scene that a designer or the publisher tunes, from
// content/game.json.
#include <string>

#include "platform/math.h"

namespace snipnet {

struct SceneSettings {
  std::string storePage;     // opened by the rate button
  std::string advertGameId;  // the advert service's game identifier
  float cutLineWidth = 0.05f;  // world units
  Color errorColor{1, 0.3f, 0.35f, 1};  // a node the swipe touched
};

SceneSettings LoadSceneSettings(const std::string& path);

}  // namespace snipnet
