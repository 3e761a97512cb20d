#include "playfield/lines.h"

#include "cutting/cut.h"
#include "platform/engine.h"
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
    ct = c->Get<Cut>();
    if (Cut* cut = ct.get()) cut->lines = lins;
    d = c->Get<Data>();
    m = c->Get<PlayReports>();
  }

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

// A screen of another shape (a resized window) has another box: the nodes
// draw their next targets in it and drift into it, as on a screen of that
// shape from the start.
void Lines::OnScreenSizeChanged() {
  const Data* data = d.get();
  if (!data) return;
  cubeBorders = data->cubeBorders;
  for (const auto& node : gameGraphs)
    if (GameObject* n = node.get())
      if (Graph* gr = n->Get<Graph>()) gr->cubeBorders = cubeBorders;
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
