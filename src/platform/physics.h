#pragma once
// Trigger volumes. Contacts are tested between every volume whose object
// carries a body and all other volumes, once per fixed step while game time
// runs; the start of a contact is delivered to the behaviours of both objects.
#include "platform/object.h"

namespace snipnet {

enum class VolumeShape { Box, Sphere, Capsule };

class TriggerVolume : public Component {
 public:
  TriggerVolume() = default;
  explicit TriggerVolume(VolumeShape s) : shape(s) {}
  VolumeShape shape = VolumeShape::Sphere;
  Vec3 center{};              // local
  Vec3 size{1, 1, 1};         // box: full local extents
  float radius = 0.5f;        // sphere and capsule, local
  float height = 2.0f;        // capsule: full local length along y, caps included

  // A moving body (the cut probe): contacts start from bodies. The engine
  // keeps the bodies in a list of their own, so it is told of a change.
  bool body() const { return body_; }
  void setBody(bool body);

  // World-space radius of a sphere or capsule, following the object's scale.
  float WorldRadius() const;

 private:
  friend class Engine;
  friend struct RegistrySlots;
  bool body_ = false;
  uint32_t bodyIndex_ = kNoSlot;  // place in the engine's list of bodies
};

struct WorldVolume;  // engine-internal snapshot

}  // namespace snipnet
