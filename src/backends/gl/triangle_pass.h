#pragma once
// Triangles streamed anew every frame and drawn by one program under one
// view-projection matrix ("uViewProjection"): what the line, effect and UI
// passes share. Internal to the renderer.
#include <cstddef>
#include <vector>

#include "backends/gl/gl_objects.h"
#include "backends/gl/stream_buffer.h"

namespace snipnet {

class TrianglePass {
 public:
  // Points the program's vertex inputs into the pass's buffer, which is bound
  // (in the pass's vertex array) when it is called.
  using VertexLayout = void (*)(const gl::Functions&);
  TrianglePass(const gl::Functions& f, gl::Dialect d, const char* name, const char* vertexBody,
               const char* fragmentBody, VertexLayout layout);

  // Streams the frame's triangles to the GPU, for every draw until the next Upload.
  template <typename Vertex>
  void Upload(const std::vector<Vertex>& vertices) {
    Upload(vertices.data(), vertices.size(), sizeof(Vertex));
  }
  // Every vertex uploaded, in one call; none when there is nothing to draw.
  void Draw(const float viewProjection[16]) const;
  int drawCalls() const { return count_ > 0; }

  // For a pass that draws its vertices in ranges (with a texture each, say):
  // Begin, any number of DrawRange, End.
  void Begin(const float viewProjection[16]) const;
  void DrawRange(size_t first, size_t count) const;
  void End() const;
  GLuint program() const { return program_.id(); }

 private:
  void Upload(const void* vertices, size_t count, size_t vertexSize);

  const gl::Functions& gl_;
  gl::Program program_;
  GLint viewProjection_ = -1;
  gl::VertexArray vertexArray_;
  StreamBuffer buffer_;
  GLsizei count_ = 0;
};

}  // namespace snipnet
