#pragma once
// Per-frame instance data of the mesh renderers, grouped so that every
// (mesh, material) pair is one contiguous run: the renderer draws each run
// with one instanced call, whatever the number of objects in it.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render.h"

namespace snipnet {

struct MeshInstance {
  float model[16];  // column-major world matrix: translate * rotate * scale
  float color[4];
};

struct MeshBatch {
  MeshKind mesh;
  const Material* material;
  size_t first = 0;  // into MeshInstances::instances
  size_t count = 0;
};

class MeshInstances {
 public:
  // Rebuilds the data from the renderers: those whose object is inactive in
  // the hierarchy, or which have no material, are left out. Batches come in
  // the order their first renderer appears. Storage is reused between frames.
  // Placements come from the engine's world pass (Engine::WorldPlacements).
  void Collect(const std::vector<MeshRenderer*>& renderers, const PlacementPool& world);

  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }

 private:
  struct Key {
    MeshKind mesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.material) * 31 + size_t(k.mesh);
    }
  };
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> batches_;
  std::unordered_map<Key, size_t, KeyHash> batchOf_;
  std::vector<const MeshRenderer*> drawn_;  // scratch: the renderers kept
  std::vector<size_t> drawnBatch_;          // scratch: their batch
};

// The column-major matrix translate(position) * rotate(rotation) * scale(scale).
void ComposeModelMatrix(Vec3 position, Quat rotation, Vec3 scale, float out[16]);

}  // namespace snipnet
