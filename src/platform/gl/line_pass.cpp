/*
 * Uploads the collected ribbon vertices and draws them as one triangle list. The constructor
 * records the vertex layout once; Draw then only refills the buffer, so the list may change in
 * length from frame to frame. Depth and blend state are left as the caller set them.
 */
#include "platform/gl/line_pass.h"

#include <cstddef>

namespace snipnet {
namespace {

// The attribute locations are fixed here and have to match those enabled in the constructor.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

LinePass::LinePass(const gl::Functions& f, gl::Dialect d)
    : gl_(f),
      program_(gl::BuildProgram(f, d, "line", kVertex, kFragment)),
      viewProjection_(f.GetUniformLocation(program_.id(), "uViewProjection")),
      vertexArray_(f),
      buffer_(f) {
  f.BindVertexArray(vertexArray_.id());
  // glVertexAttribPointer records the buffer bound at that moment, so the binding comes first.
  f.BindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  f.EnableVertexAttribArray(0);
  f.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, x)));
  f.EnableVertexAttribArray(1);
  f.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, r)));
  f.BindVertexArray(0);
}

int LinePass::Draw(const std::vector<LineVertex>& vertices, const float viewProjection[16]) {
  if (vertices.empty()) return 0;
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection);
  gl_.BindVertexArray(vertexArray_.id());
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // Replaces the whole store, so no data from a longer earlier frame remains.
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(LineVertex)),
                 vertices.data(), GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
  gl_.BindVertexArray(0);
  return 1;
}

}  // namespace snipnet
