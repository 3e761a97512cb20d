#pragma once
// World-space snapshots of trigger volumes and their overlap tests.
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/physics.h"

namespace snipnet {

struct WorldVolume {
  VolumeShape shape;
  Vec3 center;      // box, sphere: centre; capsule: midpoint
  Quat rotation;    // box orientation
  Vec3 halfExtents; // box
  Vec3 p0, p1;      // capsule inner segment
  float radius = 0; // sphere, capsule
  Vec3 aabbMin, aabbMax;
};

WorldVolume Snapshot(const TriggerVolume& v);
// A sphere around the volume from its object's placement alone, for cheap rejection.
float BoundingRadius(const TriggerVolume& v, Vec3 lossyScale);
bool Overlaps(const WorldVolume& a, const WorldVolume& b);
// The broad phase of one body: calls `near` with the volume and its snapshot
// for every volume in `volumes` that is active and whose bounding sphere
// touches the body's shape (the body's own volume included), in list order.
void ForEachNearVolume(const WorldVolume& body, const std::vector<TriggerVolume*>& volumes,
                       const std::function<void(const TriggerVolume&, const WorldVolume&)>& near);

}  // namespace snipnet
