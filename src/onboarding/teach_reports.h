#pragma once
// What the tutorial tells the game controller when the player has learnt the
// swipe. The tutorial knows this table, never the controller; the game scene
// puts it on the canvas and fills it in. An entry left empty reports nowhere
// (a scene without a controller, as in tests).
#include <functional>

#include "platform/object.h"

namespace snipnet {

class TeachReports : public Component {
 public:
  // The tutorial is over: the network is rebuilt and the start-up sequence runs again.
  std::function<void()> restart;
  // The start transition hides after `time` real seconds, waited as a routine of `owner`.
  std::function<void(float time, const GameObject& owner)> startGameNext;

  void Restart() const {
    if (restart) restart();
  }
  void StartGameNext(float time, const GameObject& owner) const {
    if (startGameNext) startGameNext(time, owner);
  }
};

}  // namespace snipnet
