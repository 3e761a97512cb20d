/*
 * Hands out slots in parallel arrays and derives world placement by following parent indices up to
 * kNoSlot. The single queries read the current local values on each call, while ComputeWorld fills
 * a cache that later changes leave stale until it runs again. Parent links must form no cycle, or
 * these walks would not end.
 */
#include "platform/placement.h"

namespace snipnet {

ObjectHandle PlacementPool::Acquire(GameObject& owner) {
  uint32_t slot;
  // The slot freed last goes first; its generation already moved on in Release, so older handles
  // to it stay stale.
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    slots_[slot] = Placement{};
    owners_[slot] = &owner;
  } else {
    slot = uint32_t(slots_.size());
    slots_.emplace_back();
    owners_.push_back(&owner);
    generations_.push_back(1);
  }
  return {slot, generations_[slot]};
}

void PlacementPool::Release(uint32_t slot) {
  owners_[slot] = nullptr;
  ++generations_[slot];
  free_.push_back(slot);
}

bool PlacementPool::ActiveInHierarchy(uint32_t slot) const {
  for (uint32_t s = slot; s != kNoSlot; s = slots_[s].parent)
    if (!slots_[s].active) return false;
  return true;
}

Vec3 PlacementPool::TransformPoint(uint32_t slot, Vec3 local) const {
  for (uint32_t s = slot; s != kNoSlot; s = slots_[s].parent) {
    const Placement& p = slots_[s];
    // Scale, then turn, then move: with no turn, scale 2 and position 3, local 1 becomes 5.
    local = p.OnlyTranslates() ? local + p.localPosition
                               : p.localRotation.Rotate(Scale(p.localScale, local)) + p.localPosition;
  }
  return local;
}

Vec3 PlacementPool::InverseTransformPoint(uint32_t slot, Vec3 world) const {
  const Placement& p = slots_[slot];
  // The outermost parent is undone first, the reverse of TransformPoint; an axis of zero scale has
  // no inverse and gives 0.
  const Vec3 inParent = p.parent != kNoSlot ? InverseTransformPoint(p.parent, world) : world;
  if (p.OnlyTranslates()) return inParent - p.localPosition;
  const Vec3 unrotated = p.localRotation.Inverse().Rotate(inParent - p.localPosition);
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, p.localScale.x), safeDiv(unrotated.y, p.localScale.y),
          safeDiv(unrotated.z, p.localScale.z)};
}

Vec3 PlacementPool::Position(uint32_t slot) const {
  const Placement& p = slots_[slot];
  return p.parent != kNoSlot ? TransformPoint(p.parent, p.localPosition) : p.localPosition;
}

Quat PlacementPool::Rotation(uint32_t slot) const {
  const Placement& p = slots_[slot];
  return p.parent != kNoSlot ? (Rotation(p.parent) * p.localRotation).Normalized() : p.localRotation;
}

Vec3 PlacementPool::LossyScale(uint32_t slot) const {
  const Placement& p = slots_[slot];
  return p.parent != kNoSlot ? Scale(LossyScale(p.parent), p.localScale) : p.localScale;
}

// The world cache is made the first time it is asked for: a headless run never draws.
void PlacementPool::ComputeWorld() const {
  world_.resize(slots_.size());
  worldPass_.resize(slots_.size());
  const uint32_t pass = ++pass_;
  for (uint32_t s = 0; s < slots_.size(); ++s)
    if (owners_[s] && worldPass_[s] != pass) ComputeWorldOf(s, pass);
}

// A slot reused by a child can lie before its parent's: the parent is then
// worked out first, once.
void PlacementPool::ComputeWorldOf(uint32_t slot, uint32_t pass) const {
  const Placement& p = slots_[slot];
  // ComputeWorld has sized the arrays beforehand, so this reference survives the recursion below.
  WorldPlacement& w = world_[slot];
  worldPass_[slot] = pass;
  if (p.parent == kNoSlot) {
    w = {p.localPosition, p.localRotation, p.localScale};
    return;
  }
  if (worldPass_[p.parent] != pass) ComputeWorldOf(p.parent, pass);
  const WorldPlacement& up = world_[p.parent];
  // Taken through the whole chain, since the parent's lossy scale would lose the skew of a turned
  // child under uneven scale.
  w.position = TransformPoint(p.parent, p.localPosition);
  w.rotation = (up.rotation * p.localRotation).Normalized();
  w.scale = Scale(up.scale, p.localScale);
}

}  // namespace snipnet
