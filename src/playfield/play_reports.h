#pragma once
// What the playfield and the swipe tell the game controller, the two things
// they read from it, and the network's start, which makes it the swipe's
// current one. They know this table, never the controller nor the swipe: the
// game scene puts it on the canvas and fills it in, and the network, its
// nodes and coins and the swipe reach it from there. An entry left empty
// reports nowhere (a scene without a controller, as in tests).
#include <functional>

#include "platform/object.h"
#include "platform/render.h"

namespace snipnet {

class Lines;

class PlayReports : public Component {
 public:
  // One resolved swipe with the number of segments it split.
  std::function<void(int cut)> cutScored;
  // The cut probe took a coin.
  std::function<void()> coinTaken;
  // The cut probe touched a node: its renderer and its placement, to be restored later.
  std::function<void(Ref<MeshRenderer> mr, Ref<GameObject> tr)> nodeTouched;
  // A touch on the play area while the swipe is live: the HUD wakes.
  std::function<void()> hudWake;
  // The score of the current game; nodes drift faster as it rises.
  std::function<int()> score;
  // The material a touched node takes.
  std::function<MaterialPtr()> error;
  // A network has started: the one the swipe feeds from now on.
  std::function<void(Ref<Lines> network)> networkStarted;

  void CutScored(int cut) const {
    if (cutScored) cutScored(cut);
  }
  void CoinTaken() const {
    if (coinTaken) coinTaken();
  }
  void NodeTouched(Ref<MeshRenderer> mr, Ref<GameObject> tr) const {
    if (nodeTouched) nodeTouched(std::move(mr), std::move(tr));
  }
  void HudWake() const {
    if (hudWake) hudWake();
  }
  int Score() const { return score ? score() : 0; }
  MaterialPtr Error() const { return error ? error() : nullptr; }
  void NetworkStarted(Ref<Lines> network) const {
    if (networkStarted) networkStarted(std::move(network));
  }
};

}  // namespace snipnet
