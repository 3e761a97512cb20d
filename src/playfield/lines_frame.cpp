// The per-frame laying of segments and the collection of one swipe's cuts.
#include <cmath>

#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"

namespace snipnet {
namespace {
// Reports arriving within this much real time of the first are resolved together.
constexpr double kCollectionSeconds = 0.1;
constexpr float kGapAtEachNode = 0.05f;
const Vec3 kWorldUp{0, 1, 0};
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A turn about one axis as the cosine and sine of half its angle, or a
// multiple of them.
struct HalfTurn {
  float c = 1, s = 0;
  static HalfTurn OfDegrees(float degrees) {
    const float h = degrees * kDegToRad * 0.5f;
    return {std::cos(h), std::sin(h)};
  }
  HalfTurn Plus(HalfTurn o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
  float SqrLength() const { return c * c + s * s; }
};

// A segment is aimed with its local z along `forward` (a roll-free turn,
// Ry(yaw) Rx(pitch)), then its Euler angles are offset by `rot`: the result is
// Ry(yaw + ry) Rx(pitch + rx) Rz(rz). An angle whose cosine and sine are
// proportional to (x, y) has its half angle along (x + |(x, y)|, y), so yaw and
// pitch are halved without trigonometry, and the two halvings share one
// square root and one division.
class SegmentTurn {
 public:
  explicit SegmentTurn(Vec3 rot)
      : yawOffset_(HalfTurn::OfDegrees(rot.y)), pitchOffset_(HalfTurn::OfDegrees(rot.x)),
        roll_(HalfTurn::OfDegrees(rot.z)) {}

  // `forward` is not the zero vector and `length` is its length.
  Quat Toward(Vec3 forward, float length) const {
    const float flat2 = forward.x * forward.x + forward.z * forward.z;
    const float flat = std::sqrt(flat2);
    // Yaw from +z, or, facing away, a half turn plus the yaw from -z, where
    // halving from +z would lose precision. Straight up or down (as the aim
    // sees it) gives no yaw.
    HalfTurn yaw;
    if (flat2 >= 1e-12f * length * length)
      yaw = forward.z >= 0 ? HalfTurn{forward.z + flat, forward.x} : HalfTurn{forward.x, flat - forward.z};
    const HalfTurn pitch{flat + length, -forward.y};
    const float unit = 1 / std::sqrt(yaw.SqrLength() * pitch.SqrLength());
    const HalfTurn a = yaw.Plus(yawOffset_), b = pitch.Plus(pitchOffset_), r = roll_;
    return {(a.c * b.c * r.c + a.s * b.s * r.s) * unit, (a.c * b.s * r.c + a.s * b.c * r.s) * unit,
            (a.s * b.c * r.c - a.c * b.s * r.s) * unit, (a.c * b.c * r.s - a.s * b.s * r.c) * unit};
  }

 private:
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
  // Nodes hold still while segments are laid, and most are the end of two:
  // their positions are read once, in node order, into one compact list.
  nodePositions.resize(gameGraphs.size());
  for (size_t j = 0; j < gameGraphs.size(); ++j) nodePositions[j] = LocalPosition(pool, gameGraphs[j].handle());

  const SegmentTurn turn(rot);
  const size_t segmentCount = lineRendererIds.size();
  for (size_t i = 0; i < segmentCount; ++i) {
    const ObjectHandle segment = lines[i].handle();
    if (!pool.Alive(segment)) continue;
    const Vec2 pair = lineRendererIds[i];
    const Vec3 a = nodePositions[static_cast<int>(pair.x)];
    const Vec3 b = nodePositions[static_cast<int>(pair.y)];
    const Vec3 middle = (a + b) / 2;
    const float distance = Distance(a, b);
    Placement& p = pool[segment.slot];
    p.localPosition = middle;
    // Coinciding nodes give no direction: the segment keeps its last turn.
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f) p.localRotation = turn.Toward(forward, distance * 0.5f);
    p.localScale = {1, distance * 0.5f - kGapAtEachNode, 1};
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
    // Scored once for the whole window; the score code also keeps the best cut.
    if (const PlayReports* reports = m.get()) reports->CutScored(static_cast<int>(idsAdd.size()));
    idsAdd = {};
  }
  isLife = true;
  isOneStartSet = false;
}

}  // namespace snipnet
