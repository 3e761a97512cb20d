#pragma once
// A coin on the playfield: the cut probe collects it once.
#include "platform/behaviour.h"

namespace snipnet {

class Menu;

class Coin : public Behaviour {
 public:
  Ref<Menu> menu;

  void OnTriggerEnter(GameObject& other) override;
};

}  // namespace snipnet
