/*
 * Groups the renderers by mesh and material with a counting sort. Collect first filters them and
 * counts each batch, then turns the counts into start offsets, and finally writes each instance
 * into its batch's run. Within a batch the renderers keep their incoming order.
 */
#include "platform/gl/mesh_instances.h"

namespace snipnet {

// The formula expects a unit quaternion; another length would distort the rotation.
void ComposeModelMatrix(Vec3 p, Quat q, Vec3 s, float m[16]) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Columns of the rotation, each stretched by its axis scale.
  m[0] = (1 - 2 * (yy + zz)) * s.x;
  m[1] = 2 * (xy + wz) * s.x;
  m[2] = 2 * (xz - wy) * s.x;
  m[3] = 0;
  m[4] = 2 * (xy - wz) * s.y;
  m[5] = (1 - 2 * (xx + zz)) * s.y;
  m[6] = 2 * (yz + wx) * s.y;
  m[7] = 0;
  m[8] = 2 * (xz + wy) * s.z;
  m[9] = 2 * (yz - wx) * s.z;
  m[10] = (1 - 2 * (xx + yy)) * s.z;
  m[11] = 0;
  m[12] = p.x;
  m[13] = p.y;
  m[14] = p.z;
  m[15] = 1;
}

void MeshInstances::Collect(const std::vector<MeshRenderer*>& renderers, const PlacementPool& world) {
  batches_.clear();
  batchOf_.clear();
  drawn_.clear();
  drawnBatch_.clear();
  for (const MeshRenderer* r : renderers) {
    if (!r || !r->material || !world.ActiveInHierarchy(r->gameObject().handle().slot)) continue;
    const Key key{r->mesh, r->material.get()};
    // A new key takes the next batch index; a known one keeps the index it has.
    auto [it, isNew] = batchOf_.try_emplace(key, batches_.size());
    if (isNew) batches_.push_back({key.mesh, key.material, 0, 0});
    ++batches_[it->second].count;
    drawn_.push_back(r);
    drawnBatch_.push_back(it->second);
  }
  // Counts of 3 and 2 give starts of 0 and 3, and a total of 5.
  size_t first = 0;
  for (MeshBatch& b : batches_) {
    b.first = first;
    first += b.count;
  }
  instances_.resize(first);
  std::vector<size_t> cursor(batches_.size());
  for (size_t i = 0; i < batches_.size(); ++i) cursor[i] = batches_[i].first;
  for (size_t i = 0; i < drawn_.size(); ++i) {
    const MeshRenderer& r = *drawn_[i];
    const WorldPlacement& w = world.world(r.gameObject().handle().slot);
    // The cursor moves on after each write, so instances of one batch end up side by side.
    MeshInstance& inst = instances_[cursor[drawnBatch_[i]]++];
    ComposeModelMatrix(w.position, w.rotation, w.scale, inst.model);
    const Color c = r.material->color;
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    inst.color[3] = c.a;
  }
}

}  // namespace snipnet
