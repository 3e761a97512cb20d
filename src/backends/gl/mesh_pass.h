#pragma once
// Draws the mesh instances with one instanced call per run (flat shapes,
// then solids), each instance a single quad of two triangles.
#include <string>

#include "backends/gl/gl_objects.h"
#include "backends/gl/mesh_instances.h"
#include "backends/gl/stream_buffer.h"

namespace snipnet {

class MeshPass {
 public:
  MeshPass(const gl::Functions& f, gl::Dialect d);
  // Streams the frame's instances to the GPU, for every Draw until the next Upload.
  void Upload(const MeshInstances& instances);
  // `pixel`: world units per pixel of the frame.
  void Draw(const float viewProjection[16], float pixel) const;
  int drawCalls() const { return (flats_.count > 0) + (solids_.count > 0); }

 private:
  struct Run {
    Run(const gl::Functions& f, gl::Dialect d, const char* name, const std::string& vertex,
        const std::string& fragment, GLuint corners);
    gl::Program program;
    GLint viewProjection = -1, pixel = -1, depth = -1;
    gl::VertexArray vertexArray;
    StreamBuffer instances;
    GLsizei count = 0;
  };
  void Draw(const Run& run, const float viewProjection[16], float pixel) const;

  const gl::Functions& gl_;
  gl::Buffer corners_;
  Run flats_, solids_;
};

}  // namespace snipnet
