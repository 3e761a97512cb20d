#pragma once
// A segment of the network. It reports the first touch of the cut probe to
// its network and then stays silent until a split replaces it.
#include "platform/behaviour.h"

namespace snipnet {

class Lines;

class Line : public Behaviour {
 public:
  Ref<Lines> lines;
  bool isOneTime = true;  // armed: the next probe contact is reported
  int id = 0;             // index in the network's segment arrays

  // Re-arms the report guard 0.1 s of game time later (for scene events).
  void StartCorotine();
  void OnTriggerEnter(GameObject& other) override;
  // A segment has no per-frame work; the network lays it.
  bool wantsUpdate() const override { return false; }

 private:
  void OneTime();
};

}  // namespace snipnet
