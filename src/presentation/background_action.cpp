/*
 * Two chains of one-shot game-clock routines run the decoration. The spawn chain waits a random
 * pause, makes one shape and starts its own next pass; a separate watch per shape re-arms until
 * that shape is below the box. Both read `borders`, so a refreshed copy also counts for shapes
 * already falling.
 */
#include "presentation/background_action.h"

#include "platform/engine.h"
#include "themes/data.h"

namespace snipnet {
namespace {
constexpr double kWatchSeconds = 0.1;
constexpr float kShapeDepth = 10;    // behind the network's box
constexpr float kBelowBox = 1;       // shapes go once this far below the box
}  // namespace

void BackGroundAction::Start() {
  if (const Data* data = d.get()) borders = data->cubeBorders;
  CountSpawn();
}

void BackGroundAction::OnScreenSizeChanged() {
  if (const Data* data = d.get()) borders = data->cubeBorders;
}

void BackGroundAction::CountSpawn() {
  const float pause = engine().random().Range(randomSpawn.x, randomSpawn.y);
  StartRoutine(Clock::Game, pause, [this] {
    SpawnOne();
    CountSpawn();
  });
}

void BackGroundAction::SpawnOne() {
  if (!circle) return;
  Random& random = engine().random();
  const float x = random.Range(-borders.x, borders.x);
  GameObject& shape = engine().Instantiate(circle, {x, borders.y + randomScale.y, kShapeDepth},
                                           Quat::Identity(), &gameObject());
  const float s = random.Range(randomScale.x, randomScale.y);
  shape.setLocalScale({s, s, 1});
  Delete(&shape);
}

void BackGroundAction::Delete(Ref<GameObject> g) {
  StartRoutine(Clock::Game, kWatchSeconds, [this, g] {
    GameObject* shape = g.get();
    // The shape can be gone before its watch fires; returning without re-arming ends that chain.
    if (!shape) return;
    if (shape->position().y <= -kBelowBox - borders.y)
      engine().Destroy(*shape);
    else
      Delete(g);
  });
}

}  // namespace snipnet
