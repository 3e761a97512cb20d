#include "platform/engine.h"

#include "platform/physics_shapes.h"

namespace snipnet {

void Engine::FixedStep() {
  // Bodies against every other volume: bounding spheres first (ForEachNearVolume), then the shapes.
  const std::vector<TriggerVolume*>& volumes = volumes_.items();
  std::vector<const TriggerVolume*> bodies;
  for (const TriggerVolume* v : bodies_.items())
    if (placements_.ActiveInHierarchy(v->ownerSlot_)) bodies.push_back(v);

  std::set<std::pair<const TriggerVolume*, const TriggerVolume*>> now;
  std::vector<std::pair<GameObject*, GameObject*>> started;
  for (const TriggerVolume* body : bodies) {
    const WorldVolume bw = Snapshot(*body);
    ForEachNearVolume(bw, volumes, [&](const TriggerVolume& other, const WorldVolume& ow) {
      if (&other == body) return;
      if (other.body_ && &other < body) return;  // each body pair once
      if (!Overlaps(bw, ow)) return;
      const auto key = std::make_pair(body, &other);
      if (auto lasting = contacts_.extract(key)) {  // reuse the node of a lasting contact
        now.insert(std::move(lasting));
      } else {
        now.insert(key);
        started.emplace_back(&body->gameObject(), &other.gameObject());
      }
    });
  }
  contacts_ = std::move(now);

  for (auto [a, b] : started) {
    const Ref<GameObject> ra(a), rb(b);
    auto deliver = [](const Ref<GameObject>& self, const Ref<GameObject>& other) {
      GameObject* s = self.get();
      GameObject* o = other.get();
      if (!s || !o) return;
      std::vector<Behaviour*> bs;
      for (const auto& c : s->components())
        if (c->kind_ == kBehaviour) bs.push_back(static_cast<Behaviour*>(c.get()));
      for (auto* beh : bs) beh->OnTriggerEnter(*o);
    };
    deliver(ra, rb);
    deliver(rb, ra);
  }
}

}  // namespace snipnet
