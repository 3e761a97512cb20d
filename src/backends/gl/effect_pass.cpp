#include "backends/gl/effect_pass.h"

#include <cstddef>

namespace snipnet {
namespace {

// World units: the ring starts at a node's rim and widens to this reach.
constexpr float kRingReach = 0.75f;

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aProgress;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
out float vProgress;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vProgress = aProgress;
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Distances are in units of the quad's half size (the ring's reach); the
// node's rim lies at about 0.27. The ring eases out from just beyond the rim,
// thinning and fading; a halo between node and ring fades faster and leaves
// the node itself uncovered. Edges are smoothed over about a pixel.
constexpr const char* kFragment = R"(
in vec2 vLocal;
in vec4 vColor;
in float vProgress;
out vec4 fragColor;
void main() {
  float p = clamp(vProgress, 0.0, 1.0);
  float ease = 1.0 - (1.0 - p) * (1.0 - p) * (1.0 - p);
  float d = length(vLocal);
  float pixel = max(fwidth(d), 1e-4);
  float radius = mix(0.38, 0.94, ease);
  float halfWidth = mix(0.065, 0.02, p);
  float ring = clamp((halfWidth - abs(d - radius)) / pixel + 0.5, 0.0, 1.0);
  float fade = (1.0 - p) * (1.0 - p);
  float outside = smoothstep(0.26, 0.32, d);
  float halo = outside * exp(-d * d / (radius * radius * 0.5)) * fade * (1.0 - p) * 0.3;
  float alpha = max(ring * fade, halo) * vColor.a;
  if (alpha <= 0.002) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

void EffectLayout(const gl::Functions& f) {
  gl::FloatAttribute<EffectVertex>(f, 0, 2, offsetof(EffectVertex, x));
  gl::FloatAttribute<EffectVertex>(f, 1, 2, offsetof(EffectVertex, localX));
  gl::FloatAttribute<EffectVertex>(f, 2, 4, offsetof(EffectVertex, r));
  gl::FloatAttribute<EffectVertex>(f, 3, 1, offsetof(EffectVertex, progress));
}

}  // namespace

void CollectRingVertices(const DrawRun<DrawRing>& rings, std::vector<EffectVertex>& out) {
  out.clear();
  for (const DrawRing& ring : rings) {
    const Color c = ring.color;
    auto corner = [&](float u, float v) {
      out.push_back({ring.center.x + u * kRingReach, ring.center.y + v * kRingReach, u, v, c.r, c.g, c.b, c.a,
                     ring.progress});
    };
    corner(-1, -1);
    corner(1, -1);
    corner(1, 1);
    corner(-1, -1);
    corner(1, 1);
    corner(-1, 1);
  }
}

EffectPass::EffectPass(const gl::Functions& f, gl::Dialect d)
    : TrianglePass(f, d, "effect", kVertex, kFragment, EffectLayout) {}

}  // namespace snipnet
