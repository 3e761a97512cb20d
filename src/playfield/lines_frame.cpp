// The per-frame laying of segments and the collection of one swipe's cuts.
#include <cmath>

#include "game/menu.h"
#include "platform/engine.h"
#include "playfield/lines.h"

namespace snipnet {
namespace {
// Reports arriving within this much real time of the first are resolved together.
constexpr double kCollectionSeconds = 0.1;
constexpr float kGapAtEachNode = 0.05f;
constexpr const char* kBestCutKey = "MaxCutSimpleScore";
const Vec3 kWorldUp{0, 1, 0};
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A turn about one axis as the cosine and sine of half its angle.
struct HalfTurn {
  float c = 1, s = 0;
  static HalfTurn OfDegrees(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {std::cos(h), std::sin(h)};
  }
  // Half of the angle whose cosine and sine are proportional to (x, y), x + |(x, y)| > 0.
  static HalfTurn Halving(float x, float y, float length) {
    const float cx = x + length;
    const float m = std::sqrt(cx * cx + y * y);
    return {cx / m, y / m};
  }
  HalfTurn Plus(HalfTurn o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
};

// A segment is aimed with its local z along `forward` (a roll-free turn,
// Ry(yaw) Rx(pitch)), then its Euler angles are offset by `rot`: the result is
// Ry(yaw + ry) Rx(pitch + rx) Rz(rz). Yaw and pitch come from the direction as
// half-angle cosines and sines, so laying a segment takes square roots only.
class SegmentTurn {
 public:
  explicit SegmentTurn(Vec3 rot)
      : yawOffset_(HalfTurn::OfDegrees(rot.y)), pitchOffset_(HalfTurn::OfDegrees(rot.x)),
        roll_(HalfTurn::OfDegrees(rot.z)) {}

  // `forward` must not be the zero vector.
  Quat Toward(Vec3 forward) const {
    const float flat2 = forward.x * forward.x + forward.z * forward.z;
    const float length = std::sqrt(flat2 + forward.y * forward.y);
    // Straight up or down (as the aim sees it) gives no yaw.
    HalfTurn yaw;
    if (flat2 >= 1e-12f * length * length) {
      const float flat = std::sqrt(flat2);
      // Measured from +z; from -z when facing away, where halving from +z loses precision.
      yaw = forward.z >= 0 ? HalfTurn::Halving(forward.z, forward.x, flat)
                           : Quarter(HalfTurn::Halving(-forward.z, -forward.x, flat));
    }
    const HalfTurn pitch = HalfTurn::Halving(std::sqrt(flat2), -forward.y, length);
    const HalfTurn a = yaw.Plus(yawOffset_), b = pitch.Plus(pitchOffset_), r = roll_;
    return {a.c * b.c * r.c + a.s * b.s * r.s, a.c * b.s * r.c + a.s * b.c * r.s,
            a.s * b.c * r.c - a.c * b.s * r.s, a.c * b.c * r.s - a.s * b.s * r.c};
  }

 private:
  // A half turn added to a half angle: (yaw + 180) / 2 = yaw / 2 + 90.
  static HalfTurn Quarter(HalfTurn h) { return {-h.s, h.c}; }

  HalfTurn yawOffset_, pitchOffset_, roll_;
};

// The network's root normally carries only a position (no turn, no scale);
// then world positions differ from the root-relative ones by that position
// alone, and the frame can work on the nodes' and segments' own placements.
bool IsPlain(const GameObject& root) {
  const Quat q = root.rotation();
  return root.lossyScale() == Vec3{1, 1, 1} && q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

Vec3 LocalPosition(const PlacementPool& pool, ObjectHandle node) {
  return pool.Alive(node) ? pool[node.slot].localPosition : Vec3{};
}
}  // namespace

// Works on the placement store directly: the nodes' and segments' own slots,
// found through the handles their references keep.
void Lines::Update() {
  if (!IsPlain(gameObject())) {
    LaySegmentsThroughTheRoot();
    return;
  }
  PlacementPool& pool = engine().placements();
  const SegmentTurn turn(rot);
  const size_t segmentCount = lineRendererIds.size();
  for (size_t i = 0; i < segmentCount; ++i) {
    const ObjectHandle segment = lines[i].handle();
    if (!pool.Alive(segment)) continue;
    const Vec2 pair = lineRendererIds[i];
    const Vec3 a = LocalPosition(pool, gameGraphs[static_cast<int>(pair.x)].handle());
    const Vec3 b = LocalPosition(pool, gameGraphs[static_cast<int>(pair.y)].handle());
    const Vec3 middle = (a + b) / 2;
    Placement& p = pool[segment.slot];
    p.localPosition = middle;
    // Coinciding nodes give no direction: the segment keeps its last turn.
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f) p.localRotation = turn.Toward(forward);
    p.localScale = {1, Distance(a, b) * 0.5f - kGapAtEachNode, 1};
    p.active = true;
  }
}

// A root with a turn or scale of its own: world positions and aims, turned
// into the root's frame. With roll 0, Ry(y + ry) Rx(x + rx) Rz(rz) =
// Ry(ry) * aim * (Rx(rx) Rz(rz)).
void Lines::LaySegmentsThroughTheRoot() {
  const Quat before = Quat::FromEuler({0, rot.y, 0});
  const Quat after = Quat::FromEuler({rot.x, 0, rot.z});
  const Quat toLocal = gameObject().rotation().Inverse();
  auto positionOf = [this](float index) {
    const GameObject* node = gameGraphs[static_cast<int>(index)].get();
    return node ? node->position() : Vec3{};
  };
  for (size_t i = 0; i < lineRendererIds.size(); ++i) {
    GameObject* segment = lines[i].get();
    if (!segment) continue;
    const Vec3 a = positionOf(lineRendererIds[i].x);
    const Vec3 b = positionOf(lineRendererIds[i].y);
    const Vec3 middle = (a + b) / 2;
    segment->setPosition(middle);
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f)
      segment->setLocalRotation(before * (toLocal * Quat::LookRotation(forward, kWorldUp)) * after);
    segment->setLocalScale({1, Distance(a, b) * 0.5f - kGapAtEachNode, 1});
    if (!segment->activeSelf()) segment->SetActive(true);
  }
}

void Lines::SetCut() {
  StartRoutine(Clock::Real, kCollectionSeconds, [this] { ResolveCollection(); });
}

void Lines::ResolveCollection() {
  if (isLife) {
    for (size_t i = 0; i < idsAdd.size(); ++i) ReBuildLine(idsAdd[i]);
    const int cut = static_cast<int>(idsAdd.size());
    if (Menu* menu = m.get()) menu->PlusCount(cut);
    PrefStore& prefs = engine().prefs();
    if (prefs.GetInt(kBestCutKey) < cut) prefs.SetInt(kBestCutKey, cut);
    idsAdd = {};
  }
  isLife = true;
  isOneStartSet = false;
}

}  // namespace snipnet
