#include "playfield/coin.h"

#include "platform/engine.h"
#include "playfield/play_reports.h"
#include "playfield/tags.h"

namespace snipnet {

void Coin::OnTriggerEnter(GameObject& other) {
  // A second probe in the same step must not pay a coin that is already going.
  if (other.tag() != kCutProbeTag || gameObject().destroyed()) return;
  if (const PlayReports* m = menu.get()) m->CoinTaken();
  engine().Destroy(gameObject());
}

}  // namespace snipnet
