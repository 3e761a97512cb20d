#include "platform/gl/mesh_shaders.h"

#include "platform/render.h"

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
// to 70 % and the side toward the light brightens a little. `edge` is a
// distance to an outline, negative inside, in any unit: the outline is
// smoothed over one pixel.
constexpr const char* kSurface = R"(
const vec3 kLight = vec3(-0.4, 0.55, -0.733);
vec4 Lit(vec4 color, vec3 normal, float coverage) {
  vec3 light = normalize(kLight);
  float shade = 0.7 + 0.3 * max(dot(normal, light), 0.0) / -light.z;
  return vec4(min(color.rgb * shade, vec3(1.0)), color.a * coverage);
}
float Coverage(float edge) {
  return clamp(0.5 - edge / max(fwidth(edge), 1e-6), 0.0, 1.0);
}
)";

// A sphere's quad covers its outline on screen; a rod's is a ribbon along its
// axis as seen, as wide as its cross-section shows, with room for its caps.
// Each quad reaches half a pixel beyond the outline, for its smoothed edge. The view ray of a pixel
// is (x, y, t) in the world, o + t d in the mesh's own space.
constexpr const char* kSolidVertex = R"(
out vec3 vOrigin;
flat out vec3 vDirection;
flat out float vInverseSlope;  // 1 / |d|^2, of d's xz part for a rod; 0 along a rod's axis
flat out mat3 vNormalMatrix;
flat out vec4 vColor;
flat out float vKind;
void main() {
  mat3 linear = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
  vec3 center = aModel3.xyz;
  vColor = aColor;
  vKind = aKind;
  if (abs(determinant(linear)) < 1e-12) {  // scaled to nothing: no pixel
    gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    return;
  }
  mat3 toLocal = inverse(linear);
  vec2 world;
  if (aKind == kRod) {
    vec2 axis = linear[1].xy;
    float len = length(axis);
    vec2 along = len > 1e-6 ? axis / len : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float capReach = 0.5 * length(vec2(dot(linear[0].xy, along), dot(linear[2].xy, along)));
    float halfWidth = 0.5 * length(vec2(dot(linear[0].xy, across), dot(linear[2].xy, across)));
    world = center.xy + along * (aCorner.x * (len + capReach + 0.5 * uPixel)) +
            across * (aCorner.y * (halfWidth + 0.5 * uPixel));
  } else {
    vec2 reach = 0.5 * vec2(length(vec3(linear[0].x, linear[1].x, linear[2].x)),
                            length(vec3(linear[0].y, linear[1].y, linear[2].y)));
    world = center.xy + aCorner * (reach + 0.5 * uPixel);
  }
  vOrigin = toLocal * (vec3(world, 0.0) - center);
  vDirection = toLocal[2];
  vec3 d = aKind == kRod ? vec3(vDirection.x, 0.0, vDirection.z) : vDirection;
  vInverseSlope = dot(d, d) > 1e-12 ? 1.0 / dot(d, d) : 0.0;
  vNormalMatrix = transpose(toLocal);
  gl_Position = uViewProjection * vec4(world, center.z, 1.0);
}
)";

// In its own space a sphere has radius 0.5; a rod is a cylinder of radius 0.5
// around y, capped at y = -1 and 1. The distance of the ray from the centre
// (the axis) gives the coverage of the outline; the first point where the ray
// enters the solid gives the normal and the depth.
constexpr const char* kSolidFragment = R"(
in vec3 vOrigin;
flat in vec3 vDirection;
flat in float vInverseSlope;
flat in mat3 vNormalMatrix;
flat in vec4 vColor;
flat in float vKind;
uniform vec2 uDepth;  // window depth = uDepth.x * world z + uDepth.y
out vec4 fragColor;
void main() {
  bool rod = vKind == kRod;
  vec3 plane = rod ? vec3(1.0, 0.0, 1.0) : vec3(1.0);
  vec3 o = vOrigin * plane;
  float b = dot(o, vDirection * plane), c = dot(o, o);
  float miss = c - b * b * vInverseSlope;
  float coverage = Coverage(sqrt(max(miss, 0.0)) - 0.5);
  if (coverage <= 0.0) discard;
  float middle = -b * vInverseSlope;
  float halfChord = vInverseSlope > 0.0 ? sqrt(max(0.25 - miss, 0.0) * vInverseSlope) : 1e30;
  float t = middle - halfChord;
  vec3 normal = vOrigin + t * vDirection;
  if (rod) {
    float capIn = -1e30, capOut = 1e30;
    if (abs(vDirection.y) > 1e-12) {
      float t0 = (-1.0 - vOrigin.y) / vDirection.y, t1 = (1.0 - vOrigin.y) / vDirection.y;
      capIn = min(t0, t1);
      capOut = max(t0, t1);
    } else if (abs(vOrigin.y) > 1.0) {
      discard;
    }
    if (max(t, capIn) > min(middle + halfChord, capOut)) discard;  // beyond the caps
    if (capIn > t) {
      t = capIn;
      normal = vec3(0.0, sign(vOrigin.y + t * vDirection.y), 0.0);
    } else {
      normal.y = 0.0;
    }
  }
  gl_FragDepth = clamp(uDepth.x * t + uDepth.y, 0.0, 1.0);
  fragColor = Lit(vColor, normalize(vNormalMatrix * normal), coverage);
}
)";

// The shape's own 1 x 1 square in its xy plane, half a pixel larger each way;
// the lit side faces the viewer.
constexpr const char* kFlatVertex = R"(
out vec2 vLocal;
flat out vec3 vNormal;
flat out vec4 vColor;
flat out float vKind;
void main() {
  mat3 linear = mat3(aModel0.xyz, aModel1.xyz, aModel2.xyz);
  vec2 grow = 0.5 * uPixel / max(vec2(length(linear[0].xy), length(linear[1].xy)), vec2(1e-6));
  vLocal = aCorner * (0.5 + grow);
  vec3 n = cross(linear[0], linear[1]);
  vNormal = dot(n, n) > 0.0 ? normalize(n.z > 0.0 ? -n : n) : vec3(0.0, 0.0, -1.0);
  vColor = aColor;
  vKind = aKind;
  gl_Position = uViewProjection * vec4(linear * vec3(vLocal, 0.0) + aModel3.xyz, 1.0);
}
)";

// Disc: radius 0.5; ring: from 0.34 to 0.5; quad: the whole square.
constexpr const char* kFlatFragment = R"(
in vec2 vLocal;
flat in vec3 vNormal;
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
  fragColor = Lit(vColor, vNormal, coverage);
}
)";

}  // namespace

std::string SolidVertexShader() { return KindConstants() + kInstanceInputs + kSolidVertex; }
std::string SolidFragmentShader() { return KindConstants() + kSurface + kSolidFragment; }
std::string FlatVertexShader() { return KindConstants() + kInstanceInputs + kFlatVertex; }
std::string FlatFragmentShader() { return KindConstants() + kSurface + kFlatFragment; }

}  // namespace snipnet
