#include "scenes/building/playfield_templates.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/physics.h"
#include "playfield/coin.h"
#include "playfield/graph.h"
#include "playfield/line.h"
#include "playfield/lines.h"
#include "playfield/tags.h"
#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {
using nlohmann::json;

// Half the depth of a coin's volume: from the coin's depth of 10 it reaches
// two units toward the viewer, well into the probe's range (up to 9).
constexpr float kCoinVolumeDepth = 4.0f;
constexpr float kSegmentVolumeLength = 2.0f;  // the rod model's length along local y

// A network any bigger would not be a starting network; it only slows start-up.
constexpr size_t kMostStartNodes = 256;

float NonNegative(const ContentEntry& e) {
  const float v = e.AsFloat();
  if (v < 0) e.Fail("expected a number of 0 or more");
  return v;
}

float OptionalPositive(const ContentEntry& top, const char* key, float fallback) {
  if (!top.Has(key)) return fallback;
  const ContentEntry e = top.Member(key);
  const float v = e.AsFloat();
  if (!(v > 0)) e.Fail("expected a number above 0");
  return v;
}

std::vector<NetworkNode> ReadNodes(const ContentEntry& list) {
  const auto items = list.Items(kMostStartNodes);
  if (items.empty()) list.Fail("expected a non-empty list of nodes");
  std::vector<NetworkNode> nodes;
  nodes.reserve(items.size());
  for (const ContentEntry& node : items) {
    node.OnlyKeys({"position", "speed"});
    const ContentEntry p = node.Member("position");
    const auto xyz = p.Items();
    if (xyz.size() != 3) p.Fail("expected [x, y, z]");
    NetworkNode n;
    n.position = {xyz[0].AsFloat(), xyz[1].AsFloat(), xyz[2].AsFloat()};
    if (node.Has("speed")) n.speed = NonNegative(node.Member("speed"));
    nodes.push_back(n);
  }
  return nodes;
}

int NodeIndex(const ContentEntry& e, size_t nodeCount) {
  if (!e.value().is_number_integer()) e.Fail("expected a whole node index");
  const int v = e.AsInt();
  if (v < 0 || static_cast<size_t>(v) >= nodeCount)
    e.Fail("node index " + std::to_string(v) + " is not one of the " + std::to_string(nodeCount) + " nodes");
  return v;
}

std::vector<Vec2> ReadSegments(const ContentEntry& list, size_t nodeCount) {
  const auto items = list.Items(kMostStartNodes * 4);
  // With no segment there is nothing to cut: the game could never score.
  if (items.empty()) list.Fail("expected a non-empty list of node index pairs");
  std::vector<Vec2> pairs;
  pairs.reserve(items.size());
  for (const ContentEntry& pair : items) {
    const auto ends = pair.Items();
    if (ends.size() != 2) pair.Fail("expected a pair [a, b]");
    const int a = NodeIndex(ends[0], nodeCount);
    const int b = NodeIndex(ends[1], nodeCount);
    if (a == b) pair.Fail("a segment must join two different nodes");
    pairs.push_back({static_cast<float>(a), static_cast<float>(b)});
  }
  return pairs;
}
}  // namespace

NetworkContent ParseNetworkContent(const std::string& text, const std::string& fileName) {
  const json root = ParseJsonText(text, fileName);
  const ContentEntry top(root, fileName);
  top.OnlyKeys({"speedGraph", "nodes", "segments", "nodeSize", "segmentWidth", "segmentVolumeRadius",
                "coinSize", "probeWidth"});
  NetworkContent content;
  content.speedGraph = NonNegative(top.Member("speedGraph"));
  content.nodes = ReadNodes(top.Member("nodes"));
  content.segments = ReadSegments(top.Member("segments"), content.nodes.size());
  content.nodeSize = OptionalPositive(top, "nodeSize", content.nodeSize);
  content.segmentWidth = OptionalPositive(top, "segmentWidth", content.segmentWidth);
  content.segmentVolumeRadius = OptionalPositive(top, "segmentVolumeRadius", content.segmentVolumeRadius);
  content.coinSize = OptionalPositive(top, "coinSize", content.coinSize);
  content.probeWidth = OptionalPositive(top, "probeWidth", content.probeWidth);
  return content;
}

NetworkContent LoadNetworkContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("content file " + path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseNetworkContent(text.str(), path);
}

Template MakeNodeTemplate(const NetworkContent& content, MaterialPtr graph) {
  const float size = content.nodeSize;
  return [size, graph](Engine& engine) {
    auto node = engine.NewObject("graph");
    auto& volume = node->Add<TriggerVolume>(VolumeShape::Sphere);
    volume.radius = size * 0.5f;
    auto model = engine.NewObject("model");
    model->setLocalScale({size, size, size});
    auto& renderer = model->Add<MeshRenderer>(MeshKind::Sphere, graph);
    auto& g = node->Add<Graph>();
    g.tr = node.get();
    g.mr = &renderer;
    node->AddChild(std::move(model));
    return node;
  };
}

Template MakeSegmentTemplate(const NetworkContent& content, MaterialPtr line) {
  const float width = content.segmentWidth;
  const float radius = content.segmentVolumeRadius;
  return [width, radius, line](Engine& engine) {
    auto segment = engine.NewObject("line");
    segment->SetActive(false);
    segment->Add<Line>();
    auto& volume = segment->Add<TriggerVolume>(VolumeShape::Capsule);
    volume.radius = radius;
    volume.height = kSegmentVolumeLength;
    auto rod = engine.NewObject("rod");
    rod->setLocalScale({width, 1, width});
    rod->Add<MeshRenderer>(MeshKind::Rod, line);
    segment->AddChild(std::move(rod));
    return segment;
  };
}

Template MakeCoinTemplate(const NetworkContent& content, MaterialPtr coin) {
  const float size = content.coinSize;
  return [size, coin](Engine& engine) {
    auto object = engine.NewObject("coin");
    object->Add<Coin>();
    auto& volume = object->Add<TriggerVolume>(VolumeShape::Box);
    volume.size = {size, size, kCoinVolumeDepth};
    // A rim around a dot: a coin reads apart from the round nodes in any theme.
    auto model = engine.NewObject("model");
    model->setLocalScale({size, size, size});
    model->Add<MeshRenderer>(MeshKind::Ring, coin);
    auto dot = engine.NewObject("dot");
    dot->setLocalScale({0.42f, 0.42f, 1});
    dot->Add<MeshRenderer>(MeshKind::Disc, coin);
    model->AddChild(std::move(dot));
    object->AddChild(std::move(model));
    return object;
  };
}

Template MakeProbeTemplate(const NetworkContent& content) {
  const float width = content.probeWidth;
  return [width](Engine& engine) {
    auto probe = engine.NewObject("searchCut");
    probe->setTag(kCutProbeTag);
    auto& volume = probe->Add<TriggerVolume>(VolumeShape::Box);
    volume.size = {1, 1, 1};
    volume.setBody(true);
    probe->setLocalScale({width, 1, 1});
    return probe;
  };
}

Template MakeNetworkTemplate(const NetworkContent& content, const PlayfieldMaterials& materials) {
  Template node = MakeNodeTemplate(content, materials.graph);
  Template segment = MakeSegmentTemplate(content, materials.line);
  Template coin = MakeCoinTemplate(content, materials.coin);
  return [content, node, segment, coin](Engine& engine) {
    auto root = engine.NewObject("Graphs");
    root->setTag(kNetworkTag);
    auto& lines = root->Add<Lines>();
    lines.graph = node;
    lines.line = segment;
    lines.coin = coin;
    lines.speedGraph = content.speedGraph;
    lines.lineRendererIds = content.segments;
    std::vector<Ref<GameObject>> nodes;
    nodes.reserve(content.nodes.size());
    for (size_t i = 0; i < content.nodes.size(); ++i) {
      auto made = node(engine);
      made->setLocalPosition(content.nodes[i].position);
      Graph* g = made->Get<Graph>();
      g->lines = &lines;
      g->id = static_cast<int>(i);
      g->speed = content.nodes[i].speed;
      nodes.push_back(&root->AddChild(std::move(made)));
    }
    lines.gameGraphs = std::move(nodes);
    return root;
  };
}

}  // namespace snipnet
