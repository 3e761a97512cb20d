#pragma once
// A coin on the playfield: the cut probe collects it once.
#include "platform/behaviour.h"

namespace snipnet {

class PlayReports;

class Coin : public Behaviour {
 public:
  Ref<PlayReports> menu;  // credited when the probe takes the coin

  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace snipnet
