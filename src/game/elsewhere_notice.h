#pragma once
// The screen shown while another window or tab of the game keeps the player's
// store (see platform/store_lease.h). It covers every screen and takes every
// press but its button's; game time stands still under it, so nothing plays
// on unseen. "Play here" asks the other copy for the store, which saves and
// lets go; the game then starts again from the store as it is.
#include "platform/behaviour.h"
#include "platform/ui.h"

namespace snipnet {

class ElsewhereNotice : public Behaviour {
 public:
  Ref<GameObject> panel;     // hidden while this copy keeps the store
  Ref<Text> label;           // open elsewhere, or waiting for the other to let go
  Ref<GameObject> playHere;  // hidden while waiting

  void Update() override;
  // The "Play here" button.
  void PlayHere();

 private:
  float timeScaleBefore_ = 1;  // what the covered game ran at
};

}  // namespace snipnet
