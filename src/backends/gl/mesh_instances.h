#pragma once
// Per-frame instance data of the mesh renderers, in the two runs the renderer
// draws with one instanced call each: the flat shapes (discs, quads, rings) in
// the order their renderers come, and the solids (spheres, rods) from the
// farthest to the nearest, so that each solid's smoothed outline is blended
// over what lies behind it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_list.h"
#include "platform/render.h"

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
  // Rebuilds the data from the renderers: those whose object is inactive in
  // the hierarchy, or which have no material, are left out. Solids at the same
  // depth keep the renderers' order. Storage is reused between frames.
  // Placements come from the engine's world pass (EngineHost::WorldPlacements).
  void Collect(const std::vector<MeshRenderer*>& renderers, const PlacementPool& world);

  const std::vector<MeshInstance>& flats() const { return flats_; }
  const std::vector<MeshInstance>& solids() const { return solids_; }
  size_t size() const { return flats_.size() + solids_.size(); }

 private:
  struct DepthKey {
    float z;
    uint32_t index;  // into unsorted_
  };
  std::vector<MeshInstance> flats_;
  std::vector<MeshInstance> solids_;
  std::vector<MeshInstance> unsorted_;  // scratch: the solids in the renderers' order
  std::vector<DepthKey> order_;         // scratch
};

}  // namespace snipnet
