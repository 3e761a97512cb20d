#include "backends/gl/mesh_instances.h"

#include <algorithm>
#include <cmath>

namespace snipnet {

bool IsSolid(MeshKind kind) { return kind == MeshKind::Sphere || kind == MeshKind::Rod; }

void MeshInstances::Collect(const std::vector<MeshRenderer*>& renderers, const PlacementPool& world) {
  flats_.clear();
  unsorted_.clear();
  order_.clear();
  for (const MeshRenderer* r : renderers) {
    if (!r || !r->material || !world.ActiveInHierarchy(r->gameObject().handle().slot)) continue;
    const WorldPlacement& w = world.world(r->gameObject().handle().slot);
    const Color c = r->material->color;
    const bool solid = IsSolid(r->mesh);
    MeshInstance& inst = (solid ? unsorted_ : flats_).emplace_back();
    ComposeModelMatrix(w.position, w.rotation, w.scale, inst.model);
    inst.color[0] = c.r;
    inst.color[1] = c.g;
    inst.color[2] = c.b;
    inst.color[3] = c.a;
    inst.kind = float(r->mesh);
    // A position that is not a number would break the sort's ordering.
    if (solid) order_.push_back({std::isnan(w.position.z) ? 0.0f : w.position.z, uint32_t(unsorted_.size() - 1)});
  }
  // Larger z is farther from the viewer.
  std::sort(order_.begin(), order_.end(), [](const DepthKey& a, const DepthKey& b) {
    return a.z != b.z ? a.z > b.z : a.index < b.index;
  });
  solids_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) solids_[i] = unsorted_[order_[i].index];
}

}  // namespace snipnet
