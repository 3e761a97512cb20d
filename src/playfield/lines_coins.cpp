// Coins appear one at a time at a pace set by the activity gathered since the
// last one: the more activity, the sooner, but never sooner than 0.5 s.
#include <algorithm>

#include "platform/engine.h"
#include "playfield/coin.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"

namespace snipnet {
namespace {
constexpr double kIdlePollSeconds = 0.1;
constexpr float kShortestWait = 0.5f;
constexpr float kCoinDepth = 10.0f;  // just beyond the depth range of the nodes
}  // namespace

void Lines::StartCoin() {
  if (!isSingleStartCoin) return;
  isSingleStartCoin = false;
  CoinSpawn();
}

void Lines::CoinSpawn() {
  if (allActivity == 0) {
    StartRoutine(Clock::Game, kIdlePollSeconds, [this] { CoinSpawn(); });
    return;
  }
  const float wait = std::max(1 / allActivity, kShortestWait);
  StartRoutine(Clock::Game, wait, [this] {
    PlaceCoin();
    CoinSpawn();
  });
}

void Lines::PlaceCoin() {
  GameObject& placed = engine().Instantiate(coin, &gameObject());
  Random& random = engine().random();
  const float x = random.Range(-cubeBorders.x, cubeBorders.x);
  const float y = random.Range(-cubeBorders.y, cubeBorders.y);
  placed.setPosition({x, y, kCoinDepth});
  if (Coin* c = placed.Get<Coin>()) {
    const GameObject* ui = canvas.get();
    c->menu = ui ? ui->Get<PlayReports>() : nullptr;
  }
  allActivity = 0;
}

}  // namespace snipnet
