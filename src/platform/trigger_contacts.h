#pragma once
// The contacts between trigger volumes, one fixed step at a time: which pairs
// touch now, so that only the start of a contact is reported.
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics.h"

namespace snipnet {

class TriggerContacts {
 public:
  using Started = std::vector<std::pair<GameObject*, GameObject*>>;

  // Tests the active bodies against every other volume (bounding spheres
  // first, then the shapes) and returns the objects of each contact that
  // started in this step, body first. Two bodies meet once.
  Started Step(const std::vector<const TriggerVolume*>& activeBodies,
               const std::vector<TriggerVolume*>& volumes);
  // Forgets the contacts of the volumes that have left the scene.
  void Forget(const std::function<bool(const TriggerVolume&)>& left);
  void Clear() { contacts_.clear(); }

 private:
  std::set<std::pair<const TriggerVolume*, const TriggerVolume*>> contacts_;
};

}  // namespace snipnet
