#pragma once
// Draws the mesh instances: one instanced call per (mesh, material) batch,
// flat colour with a gentle light so spheres read as balls.
#include "platform/gl/gl_objects.h"
#include "platform/gl/mesh_instances.h"

namespace snipnet {

class MeshPass {
 public:
  MeshPass(const gl::Functions& f, gl::Dialect d);
  // Returns the number of draw calls issued.
  int Draw(const MeshInstances& instances, const float viewProjection[16]);

 private:
  struct Mesh {
    gl::VertexArray vertexArray;
    gl::Buffer vertices, indices;
    GLsizei indexCount = 0;
  };
  const gl::Functions& gl_;
  gl::Program program_;
  GLint viewProjection_ = -1;
  gl::Buffer instanceBuffer_;
  Mesh meshes_[5];  // by MeshKind
};

}  // namespace snipnet
