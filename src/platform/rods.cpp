#include "platform/rods.h"

#include <cmath>

#include "platform/engine.h"

namespace snipnet {
namespace {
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

// A rod is aimed with its local z along `forward` (a roll-free turn,
// Ry(yaw) Rx(pitch)), then its Euler angles are offset by `turn`: the result is
// Ry(yaw + ty) Rx(pitch + tx) Rz(tz). An angle whose cosine and sine are
// proportional to (x, y) has its half angle along (x + |(x, y)|, y), so yaw and
// pitch are halved without trigonometry, and the two halvings share one
// square root and one division.
class RodTurn {
 public:
  explicit RodTurn(Vec3 turn)
      : yawOffset_(HalfTurn::OfDegrees(turn.y)), pitchOffset_(HalfTurn::OfDegrees(turn.x)),
        roll_(HalfTurn::OfDegrees(turn.z)) {}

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

// The set's object normally carries only a position (no turn, no scale); then
// world positions differ from the ones relative to it by that position alone,
// and the pass can work on the ends' and rods' own placements.
bool OnlyTranslatesInTheWorld(const PlacementPool& pool, uint32_t slot) {
  const Quat q = pool.Rotation(slot);
  return pool.LossyScale(slot) == Vec3{1, 1, 1} && q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}
}  // namespace

uint32_t RodSet::AddEnd(ObjectHandle end) {
  ends_.push_back(end);
  return uint32_t(ends_.size() - 1);
}

void RodSet::SetRod(uint32_t id, ObjectHandle rod, uint32_t a, uint32_t b) {
  const Rod laid{rod, a, b};
  if (id < rods_.size()) rods_[id] = laid;
  else if (id == rods_.size()) rods_.push_back(laid);
}

void RodSet::Lay(const RodStyle& style) {
  PlacementPool& pool = engine().placements();
  if (!OnlyTranslatesInTheWorld(pool, gameObject().handle().slot)) {
    LayThroughTurnedRoot(style);
    return;
  }
  // Ends hold still while rods are laid, and most are the end of two: their
  // positions are read once, in end order, into one compact list.
  endPositions_.resize(ends_.size() + 1);
  for (size_t j = 0; j < ends_.size(); ++j)
    endPositions_[j] = pool.Alive(ends_[j]) ? pool[ends_[j].slot].localPosition : Vec3{};
  endPositions_.back() = {};  // where an end id that names no end reads
  const auto endAt = [this](uint32_t id) { return endPositions_[id < ends_.size() ? id : ends_.size()]; };

  const RodTurn turn(style.turn);
  for (const Rod& rod : rods_) {
    if (!pool.Alive(rod.object)) continue;
    const Vec3 a = endAt(rod.a);
    const Vec3 b = endAt(rod.b);
    const Vec3 middle = (a + b) / 2;
    const float distance = Distance(a, b);
    Placement& p = pool[rod.object.slot];
    p.localPosition = middle;
    // Coinciding ends give no direction: the rod keeps its last turn.
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f) p.localRotation = turn.Toward(forward, distance * 0.5f);
    p.localScale = {1, distance * 0.5f - style.gapAtEachEnd, 1};
    p.active = true;
  }
}

// A set's object with a turn or scale of its own: world positions and aims,
// turned into its frame. With roll 0, Ry(y + ty) Rx(x + tx) Rz(tz) =
// Ry(ty) * aim * (Rx(tx) Rz(tz)).
void RodSet::LayThroughTurnedRoot(const RodStyle& style) {
  PlacementPool& pool = engine().placements();
  const Quat before = Quat::FromEuler({0, style.turn.y, 0});
  const Quat after = Quat::FromEuler({style.turn.x, 0, style.turn.z});
  const Quat toLocal = pool.Rotation(gameObject().handle().slot).Inverse();
  const auto positionOf = [&](uint32_t id) {
    return id < ends_.size() && pool.Alive(ends_[id]) ? pool.Position(ends_[id].slot) : Vec3{};
  };
  for (const Rod& rod : rods_) {
    if (!pool.Alive(rod.object)) continue;
    const Vec3 a = positionOf(rod.a);
    const Vec3 b = positionOf(rod.b);
    const Vec3 middle = (a + b) / 2;
    Placement& p = pool[rod.object.slot];
    p.localPosition = p.parent != kNoSlot ? pool.InverseTransformPoint(p.parent, middle) : middle;
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f) p.localRotation = before * (toLocal * Quat::LookRotation(forward, kWorldUp)) * after;
    p.localScale = {1, Distance(a, b) * 0.5f - style.gapAtEachEnd, 1};
    p.active = true;
  }
}

}  // namespace snipnet
