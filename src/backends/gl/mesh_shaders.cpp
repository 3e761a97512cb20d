#include "backends/gl/mesh_shaders.h"

#include "platform/draw_list_kinds.h"

namespace snipnet {
namespace {

std::string KindConstants() {
  auto constant = [](const char* name, MeshKind kind) {
    return std::string("const float ") + name + " = " + std::to_string(int(kind)) + ".0;\n";
  };
  return constant("kRod", MeshKind::Rod) + constant("kQuad", MeshKind::Quad) + constant("kRing", MeshKind::Ring);
}

// Every instance: its world matrix, colour and MeshKind; the corner of its
// quad, from -1 to 1 both ways.
constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aModel3;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aKind;
uniform mat4 uViewProjection;
uniform float uPixel;  // world units per pixel
)";

// The light comes from the upper left, in front. Shading is scaled so that a
// surface facing the viewer shows the material colour exactly, the rim falls
// to 70 % and the side toward the light brightens a little.
constexpr const char* kLight = R"(
const vec3 kLight = vec3(-0.4, 0.55, -0.733);
// What a unit normal's dot product with this gives the shade beyond its 70 %.
vec3 LightWeights() {
  vec3 light = normalize(kLight);
  return light * (0.3 / -light.z);
}
)";

// `edge` is a distance to an outline, negative inside, in any unit: the
// outline is smoothed over one pixel.
constexpr const char* kSurface = R"(
// `lightDot`: the normal's dot product with LightWeights().
vec4 Lit(vec4 color, float lightDot, float coverage) {
  float shade = 0.7 + max(lightDot, 0.0);
  return vec4(min(color.rgb * shade, vec3(1.0)), color.a * coverage);
}
float Coverage(float edge) {
  return clamp(0.5 - edge / max(fwidth(edge), 1e-6), 0.0, 1.0);
}
)";

// Both solids are drawn as the part of a round surface seen from the front.
// A sphere's quad covers its outline; a rod's is a ribbon along its axis as
// seen, as wide as the rod (its ends lie inside the nodes). Each reaches half
// a pixel beyond the outline, for the smoothed edge. Across the quad,
// (u1, u2) runs from -1 to 1 over the outline, and the surface's normal is
// frame * (u1, u2, sqrt(1 - u1^2 - u2^2)): for a sphere the frame is the
// world's axes with the last one toward the viewer; for a rod u2 is 0 and the
// frame is the direction across the ribbon and the one from the axis toward
// the viewer. The light is turned into the frame once per instance. The
// surface lies nearer than the centre (the axis) by sqrt(...) * reach. A
// node's scale is taken as uniform (its largest axis), a rod's cross-section
// as round: as the game makes them.
constexpr const char* kSolidVertex = R"(
out vec3 vSurface;  // u1, u2 and the world z of the middle
flat out vec3 vLight;  // LightWeights() in the frame
flat out float vReach;
flat out vec4 vColor;
void main() {
  mat3 linear = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
  vec3 center = aModel3.xyz;
  vColor = aColor;
  vec2 world;
  if (aKind == kRod) {
    vec3 axis = linear[1];  // from the centre to the end at local y = 1
    float len = length(axis.xy);
    vec2 along = len > 1e-6 ? axis.xy / len : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float radius = 0.5 * length(vec2(dot(linear[0].xy, across), dot(linear[2].xy, across)));
    float u = aCorner.y * (1.0 + 0.5 * uPixel / max(radius, 1e-6));
    world = center.xy + axis.xy * aCorner.x + across * (u * radius);
    vec3 side = vec3(across, 0.0);
    vec3 front = cross(side, axis);
    front = dot(front, front) > 0.0 ? normalize(front) : vec3(0.0, 0.0, -1.0);
    if (front.z > 0.0) front = -front;
    vLight = LightWeights() * mat3(side, vec3(0.0), front);
    vReach = radius * front.z;
    vSurface = vec3(u, 0.0, center.z + axis.z * aCorner.x);
  } else {
    float radius = 0.5 * max(max(length(linear[0]), length(linear[1])), length(linear[2]));
    vec2 u = aCorner * (1.0 + 0.5 * uPixel / max(radius, 1e-6));
    world = center.xy + u * radius;
    vLight = LightWeights() * vec3(1.0, 1.0, -1.0);
    vReach = -radius;
    vSurface = vec3(u, center.z);
  }
  gl_Position = uViewProjection * vec4(world, center.z, 1.0);
}
)";

constexpr const char* kSolidFragment = R"(
in vec3 vSurface;
flat in vec3 vLight;
flat in float vReach;
flat in vec4 vColor;
uniform vec2 uDepth;  // window depth = uDepth.x * world z + uDepth.y
out vec4 fragColor;
void main() {
  vec2 u = vSurface.xy;
  float q = dot(u, u);
  float coverage = Coverage(sqrt(q) - 1.0);
  if (coverage <= 0.0) discard;
  float w = sqrt(max(1.0 - q, 0.0));
  gl_FragDepth = clamp(uDepth.x * (vSurface.z + w * vReach) + uDepth.y, 0.0, 1.0);
  fragColor = Lit(vColor, dot(vec3(u, w), vLight), coverage);
}
)";

// The shape's own 1 x 1 square in its xy plane, half a pixel larger each way;
// the lit side faces the viewer.
constexpr const char* kFlatVertex = R"(
out vec2 vLocal;
flat out float vLightDot;  // of the normal of the side that faces the viewer
flat out vec4 vColor;
flat out float vKind;
void main() {
  mat3 linear = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
  vec2 grow = 0.5 * uPixel / max(vec2(length(linear[0].xy), length(linear[1].xy)), vec2(1e-6));
  vLocal = aCorner * (0.5 + grow);
  vec3 n = cross(linear[0], linear[1]);
  vLightDot = dot(LightWeights(), dot(n, n) > 0.0 ? normalize(n.z > 0.0 ? -n : n) : vec3(0.0, 0.0, -1.0));
  vColor = aColor;
  vKind = aKind;
  gl_Position = uViewProjection * vec4(linear * vec3(vLocal, 0.0) + aModel3.xyz, 1.0);
}
)";

// Disc: radius 0.5; ring: from 0.34 to 0.5; quad: the whole square.
constexpr const char* kFlatFragment = R"(
in vec2 vLocal;
flat in float vLightDot;
flat in vec4 vColor;
flat in float vKind;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float edge = r - 0.5;
  if (vKind == kRing) edge = max(edge, 0.34 - r);
  if (vKind == kQuad) edge = max(abs(vLocal.x), abs(vLocal.y)) - 0.5;
  float coverage = Coverage(edge);
  if (coverage <= 0.0) discard;
  fragColor = Lit(vColor, vLightDot, coverage);
}
)";

}  // namespace

std::string SolidVertexShader() { return KindConstants() + kInstanceInputs + kLight + kSolidVertex; }
std::string SolidFragmentShader() { return KindConstants() + kSurface + kSolidFragment; }
std::string FlatVertexShader() { return KindConstants() + kInstanceInputs + kLight + kFlatVertex; }
std::string FlatFragmentShader() { return KindConstants() + kSurface + kFlatFragment; }

}  // namespace snipnet
