// The per-frame laying of segments and the collection of one swipe's cuts.
#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/play_reports.h"

namespace snipnet {
namespace {
// Reports arriving within this much real time of the first are resolved together.
constexpr double kCollectionSeconds = 0.1;
constexpr float kGapAtEachNode = 0.05f;
}  // namespace

void Lines::Update() {
  if (RodSet* r = rods.get()) r->Lay({rot, kGapAtEachNode});
}

void Lines::HandOverSegment(int id) {
  RodSet* r = rods.get();
  if (!r) return;
  const Vec2 pair = lineRendererIds[id];
  r->SetRod(uint32_t(id), lines[id].handle(), uint32_t(static_cast<int>(pair.x)), uint32_t(static_cast<int>(pair.y)));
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
