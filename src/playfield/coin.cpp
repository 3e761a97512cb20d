#include "playfield/coin.h"

#include "game/menu.h"
#include "platform/engine.h"
#include "playfield/tags.h"

namespace snipnet {

void Coin::OnTriggerEnter(GameObject& other) {
  // A second probe in the same step must not pay a coin that is already going.
  if (other.tag() != kCutProbeTag || gameObject().destroyed()) return;
  if (auto* m = menu.get()) m->PlusMoney();
  engine().Destroy(gameObject());
}

}  // namespace snipnet
