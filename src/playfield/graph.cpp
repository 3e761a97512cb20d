/*
 * Moves a node toward a random target in the box, drawing a new one on arrival, and handles the
 * cut probe's touch. A touch disarms the node, changes its look and reports to the network, which
 * sets the time scale to 0; Update then returns early, so the nodes stand still.
 */
#include "playfield/graph.h"

#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "playfield/tags.h"

namespace snipnet {
namespace {
// A node counts as arrived below this squared distance (float 1e-10).
constexpr float kArrivedSqrDistance = 9.99999944e-11f;
constexpr float kSpeedPerPoint = 0.1f;
const Vec3 kTouchedScale{2, 2, 2};
}  // namespace

// Falls back on the object this behaviour sits on when tr is unset or gone.
GameObject& Graph::Placement() const {
  GameObject* t = tr.get();
  return t ? *t : gameObject();
}

void Graph::DrawTarget() {
  Random& r = engine().random();
  const float x = r.Range(-cubeBorders.x, cubeBorders.x);
  const float y = r.Range(-cubeBorders.y, cubeBorders.y);
  const float z = r.Range(-cubeBorders.z, cubeBorders.z);
  target = {x, y, z};
}

void Graph::Start() { DrawTarget(); }

void Graph::Update() {
  const Time& time = engine().time();
  if (time.timeScale() == 0) return;
  // The node moves the object it sits on (its own placement).
  const Vec3 here = position();
  // A new target is drawn before the step, so the node moves toward it in this same frame.
  if (SqrMagnitude(here - target) < kArrivedSqrDistance) DrawTarget();
  const PlayReports* m = menu.get();
  const float score = m ? static_cast<float>(m->Score()) : 0.0f;
  // Each point adds 0.1 to the speed: 75 at score 50 makes 80. The factor holds both the fixed and
  // the frame time, so speed is not in units per second.
  const float step = (time.fixedDeltaTime() * time.deltaTime()) * (speed + kSpeedPerPoint * score);
  setPosition(MoveTowards(here, target, step));
}

void Graph::OnTriggerEnter(GameObject& other) {
  if (other.tag() != kCutProbeTag || !isOneTime) return;
  isOneTime = false;
  if (auto* renderer = mr.get())
    if (const PlayReports* m = menu.get(); m && m->error) renderer->material = m->error();
  Placement().setLocalScale(kTouchedScale);
  if (auto* l = lines.get()) l->GraphGet(id, mr, tr);
}

}  // namespace snipnet
