/*
 * Owns one shader program, its vertex array and a streamed buffer. The constructor records the
 * attribute layout once; each frame Upload replaces the vertices and their count, then Draw issues
 * them all, or the caller puts DrawRange calls between Begin and End.
 */
#include "backends/gl/triangle_pass.h"

namespace snipnet {

TrianglePass::TrianglePass(const gl::Functions& f, gl::Dialect d, const char* name, const char* vertexBody,
                           const char* fragmentBody, VertexLayout layout)
    : gl_(f),
      program_(gl::BuildProgram(f, d, name, vertexBody, fragmentBody)),
      viewProjection_(f.GetUniformLocation(program_.id(), "uViewProjection")),
      vertexArray_(f),
      buffer_(f) {
  // Attribute pointers are stored in the bound vertex array and refer to the bound buffer, so both
  // bindings come before layout.
  f.BindVertexArray(vertexArray_.id());
  f.BindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  layout(f);
  f.BindVertexArray(0);
}

void TrianglePass::Upload(const void* vertices, size_t count, size_t vertexSize) {
  count_ = GLsizei(count);
  buffer_.Upload(vertices, count * vertexSize);
}

void TrianglePass::Draw(const float viewProjection[16]) const {
  if (count_ == 0) return;
  Begin(viewProjection);
  DrawRange(0, size_t(count_));
  End();
}

void TrianglePass::Begin(const float viewProjection[16]) const {
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection);
  gl_.BindVertexArray(vertexArray_.id());
}

// Counts in vertices, and relies on the state Begin bound.
void TrianglePass::DrawRange(size_t first, size_t count) const {
  gl_.DrawArrays(GL_TRIANGLES, GLint(first), GLsizei(count));
}

void TrianglePass::End() const { gl_.BindVertexArray(0); }

}  // namespace snipnet
