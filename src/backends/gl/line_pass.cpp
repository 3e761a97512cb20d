/*
 * Supplies the shaders and the vertex layout with which TrianglePass draws the ribbons. The vertex
 * shader hands on the signed distance from the middle and the half width, and the fragment shader
 * turns the two into an alpha that fades at the sides.
 */
#include "backends/gl/line_pass.h"

#include <cstddef>

namespace snipnet {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aAcross;  // from the middle, half the width
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vAcross;
void main() {
  vColor = aColor;
  vAcross = aAcross;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The sides are smoothed over a pixel.
constexpr const char* kFragment = R"(
in vec4 vColor;
in vec2 vAcross;
out vec4 fragColor;
void main() {
  float edge = abs(vAcross.x) - vAcross.y;
  float coverage = clamp(0.5 - edge / max(fwidth(vAcross.x), 1e-6), 0.0, 1.0);
  if (coverage <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Locations and float counts must match the inputs of kVertex. Attribute 2 reads two floats
// starting at `across`, so halfWidth has to stay directly behind it in LineVertex.
void LineLayout(const gl::Functions& f) {
  gl::FloatAttribute<LineVertex>(f, 0, 3, offsetof(LineVertex, x));
  gl::FloatAttribute<LineVertex>(f, 1, 4, offsetof(LineVertex, r));
  gl::FloatAttribute<LineVertex>(f, 2, 2, offsetof(LineVertex, across));
}

}  // namespace

LinePass::LinePass(const gl::Functions& f, gl::Dialect d)
    : TrianglePass(f, d, "line", kVertex, kFragment, LineLayout) {}

}  // namespace snipnet
