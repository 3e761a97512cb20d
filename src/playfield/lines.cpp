#include "playfield/lines.h"

#include "platform/engine.h"
#include "playfield/coin.h"
#include "playfield/graph.h"
#include "playfield/line.h"
#include "playfield/play_reports.h"
#include "playfield/tags.h"
#include "themes/data.h"

namespace snipnet {

void Lines::Start() {
  idsAdd = {};
  lins = gameObject().Get<Lines>();
  canvas = engine().FindWithTag(kCanvasTag);
  if (GameObject* c = canvas.get()) {
    d = c->Get<Data>();
    m = c->Get<PlayReports>();
    if (const PlayReports* reports = m.get()) reports->NetworkStarted(lins);
  }

  rods = &gameObject().Add<RodSet>();
  for (const auto& node : gameGraphs) rods->AddEnd(node.handle());
  const size_t segmentCount = lineRendererIds.size();
  lines = std::vector<Ref<GameObject>>(segmentCount);
  linesHash = std::vector<Ref<Line>>(segmentCount);
  for (size_t i = 0; i < segmentCount; ++i) {
    GameObject& segment = engine().Instantiate(line, &gameObject());
    Line* l = segment.Get<Line>();
    lines[i] = &segment;
    linesHash[i] = l;
    if (l) {
      l->id = static_cast<int>(i);
      l->lines = lins;
    }
    HandOverSegment(static_cast<int>(i));
  }

  if (const Data* data = d.get()) cubeBorders = data->cubeBorders;
  for (const auto& node : gameGraphs) {
    GameObject* n = node.get();
    Graph* gr = n ? n->Get<Graph>() : nullptr;
    if (!gr) continue;
    gr->cubeBorders = cubeBorders;
    gr->menu = m;
  }
}

// A screen of another shape (a resized window, a turned phone) has another
// box, as wide as the screen: the network and its coins are stretched across
// it, so nothing is left off a narrower screen nor bunched up on a wider one,
// and the nodes draw their next targets in it.
void Lines::OnScreenSizeChanged() {
  const Data* data = d.get();
  if (!data) return;
  const float stretch = cubeBorders.x > 0 ? data->cubeBorders.x / cubeBorders.x : 1;
  cubeBorders = data->cubeBorders;
  const auto widen = [stretch](Vec3 p) { return Vec3{p.x * stretch, p.y, p.z}; };
  for (const auto& node : gameGraphs)
    if (GameObject* n = node.get())
      if (Graph* gr = n->Get<Graph>()) {
        gr->cubeBorders = cubeBorders;
        gr->target = widen(gr->target);
        n->setPosition(widen(n->position()));
      }
  GameObject& root = gameObject();
  for (size_t i = 0; i < root.childCount(); ++i)
    if (GameObject* child = root.child(i); child && child->Get<Coin>()) child->setPosition(widen(child->position()));
}

void Lines::LineGet(int id) {
  if (!isOneStartSet) {
    isOneStartSet = true;
    SetCut();
  }
  idsAdd = Add(id);
}

std::vector<int> Lines::Add(int c) const {
  std::vector<int> out;
  out.reserve(idsAdd.size() + 1);
  out.insert(out.end(), idsAdd.begin(), idsAdd.end());
  out.push_back(c);
  return out;
}

void Lines::GraphGet(int /*id*/, Ref<MeshRenderer> mr, Ref<GameObject> tr) {
  isLife = false;
  engine().time().setTimeScale(0);
  if (const PlayReports* reports = m.get()) reports->NodeTouched(mr, tr);
}

void Lines::AddActivity(float activity) { allActivity += activity; }

}  // namespace snipnet
