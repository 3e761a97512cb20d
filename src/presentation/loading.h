#pragma once
// The splash scene's only behaviour: two seconds of game time, then the game scene.
#include "platform/behaviour.h"

namespace snipnet {

class Loading : public Behaviour {
 public:
  static constexpr double kSplashSeconds = 2;
  static constexpr int kGameScene = 1;

  void Start() override;
  void NextScene();  // waits the splash time, then loads the game scene
};

}  // namespace snipnet
