#pragma once
// Vertex data of the built-in meshes, in the sizes render.h promises: Sphere
// of radius 0.5, Rod of radius 0.5 from y = -1 to y = 1 (capped), Disc of
// radius 0.5, a 1 x 1 Quad and a Ring (radius 0.34 to 0.5), the flat ones in the xy plane facing the
// camera (normal -z, toward the viewer).
#include <cstdint>
#include <vector>

#include "platform/render.h"

namespace snipnet {

struct MeshVertex {
  float position[3];
  float normal[3];
};

struct MeshGeometry {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

MeshGeometry BuildMeshGeometry(MeshKind kind);

}  // namespace snipnet
