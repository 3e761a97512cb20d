#pragma once
// The network: its nodes, its segments and the pair list joining them. Every
// frame the engine lays each segment between its two nodes (the network hands
// it the nodes, the pairs and the segments' style); the segments a swipe cuts
// are collected for 0.1 s and then split at their middle by new nodes, and the
// swipe is scored once. The network only grows: indices are never reused.
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/rods.h"

namespace snipnet {

class Data;
class Graph;
class Line;
class PlayReports;

class Lines : public Behaviour {
 public:
  // Filled by the network template.
  std::vector<Ref<GameObject>> gameGraphs;  // node objects; index = node index
  std::vector<Vec2> lineRendererIds;        // segment i joins nodes (x, y), stored as floats
  float speedGraph = 75;                    // raised by 1 for each node a split creates
  Template line;                            // segment template
  Template graph;                           // node template
  Template coin;                            // coin template

  // The rest is read by others (the automation report) and written only by
  // the network's own operations. The segment objects and their behaviours,
  // parallel to lineRendererIds:
  std::vector<Ref<GameObject>> lines;
  std::vector<Ref<Line>> linesHash;
  Vec3 rot{90, 0, 0};             // turn applied to every segment after aiming it
  bool isOneStartSet = false;     // a collection window is open
  bool isSingleStartCoin = true;  // the coin spawner has not been started yet
  std::vector<int> idsAdd;        // segments reported since the last collection, in order
  Vec3 cubeBorders{};             // the box half-extents, copied at scene start
  bool isLife = true;             // false from a node touch until the next collection
  float allActivity = 0;          // activity gathered since the last coin

  void Start() override;
  void OnScreenSizeChanged() override;
  // Has every segment laid between its nodes; runs whatever the time scale is.
  void Update() override;

  // Splits segment `id` at its middle with a new node.
  void ReBuildLine(int id);
  // A segment reports a probe contact; the first report opens a collection window.
  void LineGet(int id);
  // `idsAdd` with `c` appended, as a new array.
  std::vector<int> Add(int c) const;
  // A node reports a probe contact: the network is lost and game time stops.
  void GraphGet(int id, Ref<MeshRenderer> mr, Ref<GameObject> tr);
  void AddActivity(float activity);

  // Starts the coin spawner the first time it is called for this network.
  void StartCoin();

 private:
  Vec2 CoordinatesNewElementCreate(int id);
  Vec3 LinesNewElementCreate(int id, Vec2 v2);
  void GraphsNewElementCreate(int id, Vec3 v);
  void SetCut();
  void ResolveCollection();
  void CoinSpawn();
  void PlaceCoin();
  // Hands segment `id`, its object and its pair, to the engine's rods.
  void HandOverSegment(int id);

  Ref<Data> d;
  Ref<PlayReports> m;  // what the network reports to the game controller
  Ref<Lines> lins;
  Ref<GameObject> canvas;
  Ref<GameObject> g;     // the segment object being replaced by a split
  Ref<GameObject> obj1;  // the appended segment object
  Ref<GameObject> obj2;  // the replacing segment object
  Ref<RodSet> rods;      // the segments as the engine lays them, by segment index
};

}  // namespace snipnet
