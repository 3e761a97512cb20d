// Splitting a cut segment: the segment keeps its index and now ends at a new
// node placed at its middle; a new segment from that node to the old far end
// takes the next free index. The arrays grow in place, by the vector's own
// geometric growth, so a split costs the same whatever the network's size.

#include "platform/engine.h"
#include "playfield/graph.h"
#include "playfield/line.h"
#include "playfield/lines.h"
#include "themes/data.h"

namespace snipnet {
namespace {
constexpr float kSplitFlashSeconds = 0.25f;

Vec3 PositionOf(const Ref<GameObject>& node) {
  const GameObject* n = node.get();
  return n ? n->position() : Vec3{};
}
}  // namespace

void Lines::ReBuildLine(int id) {
  Time& time = engine().time();
  time.setTimeScale(0);
  const Vec2 oldPair = CoordinatesNewElementCreate(id);
  const Vec3 middle = LinesNewElementCreate(id, oldPair);
  GraphsNewElementCreate(id, middle);
  HandOverSegment(id);
  HandOverSegment(static_cast<int>(lines.size()) - 1);
  time.setTimeScale(1);
  // The cut is felt where it landed: the new node flashes in the cut line's colour.
  if (const Data* data = d.get()) engine().effects().FlashRing(middle, data->GetColors().colorCutLine, kSplitFlashSeconds);
}

Vec2 Lines::CoordinatesNewElementCreate(int id) {
  const float newNode = static_cast<float>(gameGraphs.size());
  const Vec2 oldPair = lineRendererIds[id];
  lineRendererIds[id] = {oldPair.x, newNode};
  lineRendererIds.push_back({newNode, oldPair.y});
  return oldPair;
}

Vec3 Lines::LinesNewElementCreate(int id, Vec2 v2) {
  const Vec3 a = PositionOf(gameGraphs[static_cast<int>(v2.x)]);
  const Vec3 b = PositionOf(gameGraphs[static_cast<int>(v2.y)]);
  const Vec3 middle = (a + b) / 2;

  const int appended = static_cast<int>(lines.size());
  g = lines[id];

  GameObject& first = engine().Instantiate(line, &gameObject());
  obj1 = &first;
  Line* firstLine = first.Get<Line>();
  lines.push_back(&first);
  linesHash.push_back(firstLine);
  if (firstLine) {
    firstLine->lines = lins;
    firstLine->id = appended;
  }

  GameObject& second = engine().Instantiate(line, &gameObject());
  obj2 = &second;
  Line* secondLine = second.Get<Line>();
  lines[id] = &second;
  linesHash[id] = secondLine;
  if (secondLine) {
    secondLine->lines = lins;
    secondLine->id = id;
  }

  if (GameObject* old = g.get()) engine().Destroy(*old);
  return middle;
}

void Lines::GraphsNewElementCreate(int /*id*/, Vec3 v) {
  const int index = static_cast<int>(gameGraphs.size());
  GameObject& node = engine().Instantiate(graph, v, Quat::Identity(), &gameObject());
  gameGraphs.push_back(&node);
  if (RodSet* r = rods.get()) r->AddEnd(node.handle());
  Graph* gr = node.Get<Graph>();
  speedGraph += 1;
  if (gr) {
    if (const Data* data = d.get()) gr->cubeBorders = data->cubeBorders;
    gr->speed = speedGraph;
    gr->id = index;
    gr->lines = lins;
    gr->menu = m;
  }
}

}  // namespace snipnet
