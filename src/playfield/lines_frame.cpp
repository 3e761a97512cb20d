// The per-frame laying of segments and the collection of one swipe's cuts.
#include "platform/engine.h"
#include "playfield/graph.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"
#include "playfield/prefetch.h"

namespace snipnet {
namespace {
// Reports arriving within this much real time of the first are resolved together.
constexpr double kCollectionSeconds = 0.1;
constexpr float kGapAtEachNode = 0.05f;
const Vec3 kWorldUp{0, 1, 0};

void Prefetch(const GameObject* object) { PrefetchBytes(object, kPlacementBytes); }

// The network's root normally carries only a position (no turn, no scale);
// then world positions differ from the root-relative ones by that position
// alone, and the frame can work on the nodes' and segments' own placements.
bool IsPlain(const GameObject& root) {
  const Quat q = root.rotation();
  return root.lossyScale() == Vec3{1, 1, 1} && q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}
}  // namespace

// A segment is aimed with its local z at node B (a roll-free turn, so its
// Euler roll is 0) and then turned by `rot` in Euler angles. With roll 0,
// Ry(y + ry) Rx(x + rx) Rz(rz) = Ry(ry) * aim * (Rx(rx) Rz(rz)), so the two
// constant factors replace reading the angles back and rebuilding them, and a
// frame costs no trigonometry per segment.
void Lines::Update() {
  const Quat before = Quat::FromEuler({0, rot.y, 0});
  const Quat after = Quat::FromEuler({rot.x, 0, rot.z});
  const GameObject& root = gameObject();
  const bool plain = IsPlain(root);
  const Quat toLocal = root.rotation().Inverse();

  // Nodes do not move while segments are laid; read each position once.
  const size_t nodeCount = laidNodes.size();
  for (size_t j = 0; j < nodeCount; ++j) {
    if (j + kPrefetchAhead < nodeCount) Prefetch(laidNodes[j + kPrefetchAhead]);
    const GameObject& node = *laidNodes[j];
    nodePositions[j] = plain ? node.localPosition() : node.position();
  }

  const size_t segmentCount = laidSegments.size();
  for (size_t i = 0; i < segmentCount; ++i) {
    if (i + kPrefetchAhead < segmentCount) Prefetch(laidSegments[i + kPrefetchAhead]);
    GameObject& segment = *laidSegments[i];
    const Vec2 pair = lineRendererIds[i];
    const Vec3 a = nodePositions[static_cast<int>(pair.x)];
    const Vec3 b = nodePositions[static_cast<int>(pair.y)];
    const Vec3 middle = (a + b) / 2;
    const float distance = Distance(a, b);
    if (plain) {
      segment.setLocalPosition(middle);
    } else {
      segment.setPosition(middle);
    }
    // Coinciding nodes give no direction: the segment keeps its last turn.
    const Vec3 forward = b - middle;
    if (SqrMagnitude(forward) >= 1e-12f) {
      const Quat look = Quat::LookRotation(forward, kWorldUp);
      const Quat aim = plain ? look : toLocal * look;
      segment.setLocalRotation(before * aim * after);
    }
    segment.setLocalScale({1, distance * 0.5f - kGapAtEachNode, 1});
    if (!segment.activeSelf()) segment.SetActive(true);
  }
}

void Lines::PrefetchNodeAhead(int id) const {
  const size_t ahead = static_cast<size_t>(id) + kPrefetchAhead;
  if (ahead >= laidMovers.size() || ahead >= laidNodes.size()) return;
  PrefetchBytes(laidMovers[ahead], sizeof(Graph));
  PrefetchBytes(laidNodes[ahead], kPlacementBytes);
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
