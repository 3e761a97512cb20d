#include "platform/trigger_contacts.h"

#include "platform/physics_shapes.h"

namespace snipnet {

TriggerContacts::Started TriggerContacts::Step(const std::vector<const TriggerVolume*>& activeBodies,
                                               const std::vector<TriggerVolume*>& volumes) {
  std::set<std::pair<const TriggerVolume*, const TriggerVolume*>> now;
  Started started;
  for (const TriggerVolume* body : activeBodies) {
    const WorldVolume bw = Snapshot(*body);
    ForEachNearVolume(bw, volumes, [&](const TriggerVolume& other, const WorldVolume& ow) {
      if (&other == body) return;
      if (other.body() && &other < body) return;  // each body pair once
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
  return started;
}

// Lasting contacts are few: a sweep over them costs less than an index per volume.
void TriggerContacts::Forget(const std::function<bool(const TriggerVolume&)>& left) {
  std::erase_if(contacts_, [&](const auto& p) { return left(*p.first) || left(*p.second); });
}

}  // namespace snipnet
