/*
 * Splits the meshes into two instance arrays: flat shapes are copied straight away, while solids
 * are first sorted through small depth keys, so that whole instances are copied only once, in
 * their final order.
 */
#include "backends/gl/mesh_instances.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace snipnet {

bool IsSolid(MeshKind kind) { return kind == MeshKind::Sphere || kind == MeshKind::Rod; }

namespace {

void CopyInstance(const DrawMesh& mesh, MeshInstance& inst) {
  std::copy(std::begin(mesh.model), std::end(mesh.model), inst.model);
  inst.color[0] = mesh.color.r;
  inst.color[1] = mesh.color.g;
  inst.color[2] = mesh.color.b;
  inst.color[3] = mesh.color.a;
  inst.kind = float(mesh.kind);
}

}  // namespace

void MeshInstances::Collect(const DrawRun<DrawMesh>& meshes) {
  flats_.clear();
  order_.clear();
  for (size_t i = 0; i < meshes.size(); ++i) {
    const DrawMesh& mesh = meshes[i];
    if (!IsSolid(mesh.kind)) {
      CopyInstance(mesh, flats_.emplace_back());
      continue;
    }
    // A position that is not a number would break the sort's ordering.
    const float z = mesh.model[14];
    order_.push_back({std::isnan(z) ? 0.0f : z, uint32_t(i)});
  }
  // Larger z is farther from the viewer.
  std::sort(order_.begin(), order_.end(), [](const DepthKey& a, const DepthKey& b) {
    // std::sort is not stable, so the index settles ties: depths 5, 9, 5 at indices 0, 1, 2 come
    // out as 1, 0, 2.
    return a.z != b.z ? a.z > b.z : a.index < b.index;
  });
  solids_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) CopyInstance(meshes[order_[i].index], solids_[i]);
}

}  // namespace snipnet
