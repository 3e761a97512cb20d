#include "presentation/loading.h"

#include "platform/engine.h"

namespace snipnet {

void Loading::Start() {
  // The splash may be reached from a game that had stopped time.
  engine().time().setTimeScale(1);
  NextScene();
}

void Loading::NextScene() {
  StartRoutine(Clock::Game, kSplashSeconds, [this] { engine().LoadScene(kGameScene); });
}

}  // namespace snipnet
