#pragma once
// The placement of every scene object, in one contiguous store owned by the
// engine: local position, rotation and scale, the active flag and the parent.
// An object is addressed by a slot index that stays its own while it lives;
// the slot's generation changes when the object goes, so a handle kept past
// that can tell. Frame-wide walks (laying thousands of segments, the trigger
// broad phase) read neighbouring slots instead of objects spread over the heap.
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace snipnet {

class GameObject;

inline constexpr uint32_t kNoSlot = UINT32_MAX;

struct ObjectHandle {
  uint32_t slot = kNoSlot;
  uint32_t generation = 0;
  bool operator==(const ObjectHandle&) const = default;
};

struct Placement {
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};
  uint32_t parent = kNoSlot;
  bool active = true;

  // No turn and unit scale of its own: its points then only move by its position.
  bool OnlyTranslates() const {
    return localScale == Vec3{1, 1, 1} && localRotation.w == 1 && localRotation.x == 0 &&
           localRotation.y == 0 && localRotation.z == 0;
  }
};

// World placement of one object, as the world pass leaves it.
struct WorldPlacement {
  Vec3 position{};
  Quat rotation{};
  Vec3 scale{1, 1, 1};  // lossy: ignores skew
};

class PlacementPool {
 public:
  PlacementPool() = default;
  PlacementPool(const PlacementPool&) = delete;
  PlacementPool& operator=(const PlacementPool&) = delete;

  // A slot for a new object, at the default placement and active.
  ObjectHandle Acquire(GameObject& owner);
  // The object has gone: handles to it turn stale and the slot is reused.
  void Release(uint32_t slot);

  bool Alive(ObjectHandle h) const { return h.slot < generations_.size() && generations_[h.slot] == h.generation; }
  Placement& operator[](uint32_t slot) { return slots_[slot]; }
  const Placement& operator[](uint32_t slot) const { return slots_[slot]; }
  GameObject* owner(uint32_t slot) const { return owners_[slot]; }
  GameObject* owner(ObjectHandle h) const { return Alive(h) ? owners_[h.slot] : nullptr; }
  size_t liveCount() const { return slots_.size() - free_.size(); }

  // Through the parents, from the current local values.
  bool ActiveInHierarchy(uint32_t slot) const;
  Vec3 TransformPoint(uint32_t slot, Vec3 local) const;  // local to world
  Vec3 InverseTransformPoint(uint32_t slot, Vec3 world) const;
  Vec3 Position(uint32_t slot) const;
  Quat Rotation(uint32_t slot) const;
  Vec3 LossyScale(uint32_t slot) const;

  // The world pass: the world placement of every live object, parents before
  // children, in one walk over the store; the same values as Position,
  // Rotation and LossyScale give. `world(slot)` holds them until the next pass.
  void ComputeWorld() const;
  const WorldPlacement& world(uint32_t slot) const { return world_[slot]; }

 private:
  void ComputeWorldOf(uint32_t slot, uint32_t pass) const;

  std::vector<Placement> slots_;
  std::vector<GameObject*> owners_;     // null for a free slot
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> free_;
  // What the world pass leaves, a cache of the values above.
  mutable std::vector<WorldPlacement> world_;
  mutable std::vector<uint32_t> worldPass_;  // the pass that last computed each slot
  mutable uint32_t pass_ = 0;
};

}  // namespace snipnet
