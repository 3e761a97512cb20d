#pragma once
// Animation controllers as content/animations.json describes them: named
// bool and int parameters, and states (the first whose conditions hold is
// shown) made of poses of named screen elements. Game code only sets the
// parameters; how the screens move lives here.
#include <optional>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "scenes/content/content_reader.h"

namespace snipnet {

struct AnimPoseSpec {
  std::string target;  // element name
  std::optional<Vec2> position;
  std::optional<float> alpha;
  std::optional<bool> shown;
};

struct AnimStateSpec {
  std::string name;
  std::vector<AnimCondition> when;
  std::vector<AnimPoseSpec> poses;
};

struct AnimParameterSpec {
  std::string name;
  bool isInt = false;
  int initial = 0;
};

struct AnimControllerSpec {
  std::string origin;
  std::string name;  // the controller's name, as flags report it ("menu.isMarket")
  std::string host;  // element that carries it; empty: a holder of its own under the canvas
  float tweenSeconds = 0.25f;
  std::vector<AnimParameterSpec> parameters;
  std::vector<AnimStateSpec> states;
};

std::vector<AnimControllerSpec> LoadAnimationContent(const std::string& path);
std::vector<AnimControllerSpec> ParseAnimationContent(const ContentEntry& top);

}  // namespace snipnet
