#pragma once
// Per-frame instance data of the draw list's meshes, in the two runs the
// renderer draws with one instanced call each: the flat shapes (discs, quads,
// rings) in the list's order, and the solids (spheres, rods) from the
// farthest to the nearest, so that each solid's smoothed outline is blended
// over what lies behind it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_list.h"

namespace snipnet {

struct MeshInstance {
  float model[16];  // column-major world matrix: translate * rotate * scale
  float color[4];
  float kind;       // the MeshKind, for the shaders
};

// Spheres and rods are drawn as solids, the rest as flat shapes.
bool IsSolid(MeshKind kind);

class MeshInstances {
 public:
  // Rebuilds the data from the list's meshes; solids at the same depth keep
  // the list's order. Storage is reused between frames.
  void Collect(const DrawRun<DrawMesh>& meshes);

  const std::vector<MeshInstance>& flats() const { return flats_; }
  const std::vector<MeshInstance>& solids() const { return solids_; }
  size_t size() const { return flats_.size() + solids_.size(); }

 private:
  struct DepthKey {
    float z;
    uint32_t index;  // into the list's meshes
  };
  std::vector<MeshInstance> flats_;
  std::vector<MeshInstance> solids_;
  std::vector<DepthKey> order_;         // scratch
};

}  // namespace snipnet
