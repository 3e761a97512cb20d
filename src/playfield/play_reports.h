#pragma once
// What the playfield and the swipe tell the game controller, and the two
// things they read from it. They know this table, never the controller: the
// game scene puts it on the canvas and fills it in, and the network, its
// nodes and coins and the swipe reach it from there. An entry left empty
// reports nowhere (a scene without a controller, as in tests).
#include <functional>

#include "platform/object.h"
#include "platform/render.h"

namespace snipnet {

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
};

}  // namespace snipnet
