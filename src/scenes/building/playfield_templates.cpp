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

namespace snipnet {
namespace {
using nlohmann::json;

// Half the depth of a coin's volume: from the coin's depth of 10 it reaches
// two units toward the viewer, well into the probe's range (up to 9).
constexpr float kCoinVolumeDepth = 4.0f;
constexpr float kSegmentVolumeLength = 2.0f;  // the rod model's length along local y

class ContentError {
 public:
  explicit ContentError(std::string fileName) : file_(std::move(fileName)) {}
  [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
    throw std::runtime_error(file_ + ": entry \"" + entry + "\": " + problem);
  }
  float Number(const json& j, const std::string& entry) const {
    if (!j.is_number()) Fail(entry, "expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v)) Fail(entry, "expected a finite number");
    return static_cast<float>(v);
  }
  float NonNegative(const json& j, const std::string& entry) const {
    const float v = Number(j, entry);
    if (v < 0) Fail(entry, "expected a number of 0 or more");
    return v;
  }
  float Positive(const json& j, const std::string& entry) const {
    const float v = Number(j, entry);
    if (!(v > 0)) Fail(entry, "expected a number above 0");
    return v;
  }
  int Index(const json& j, const std::string& entry, size_t nodeCount) const {
    if (!j.is_number_integer()) Fail(entry, "expected a whole node index");
    const long long v = j.get<long long>();
    if (v < 0 || static_cast<unsigned long long>(v) >= nodeCount)
      Fail(entry, "node index " + std::to_string(v) + " is not one of the " +
                      std::to_string(nodeCount) + " nodes");
    return static_cast<int>(v);
  }
  const json& Member(const json& object, const std::string& key, const std::string& entry) const {
    const auto it = object.find(key);
    if (it == object.end()) Fail(entry.empty() ? key : entry + "." + key, "missing");
    return *it;
  }

 private:
  std::string file_;
};

float OptionalPositive(const ContentError& err, const json& root, const char* key, float fallback) {
  const auto it = root.find(key);
  return it == root.end() ? fallback : err.Positive(*it, key);
}

std::vector<NetworkNode> ReadNodes(const ContentError& err, const json& list) {
  if (!list.is_array() || list.empty()) err.Fail("nodes", "expected a non-empty list of nodes");
  std::vector<NetworkNode> nodes;
  nodes.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string entry = "nodes[" + std::to_string(i) + "]";
    const json& node = list[i];
    if (!node.is_object()) err.Fail(entry, "expected an object with a position");
    const json& p = err.Member(node, "position", entry);
    if (!p.is_array() || p.size() != 3) err.Fail(entry + ".position", "expected [x, y, z]");
    NetworkNode n;
    n.position = {err.Number(p[0], entry + ".position[0]"), err.Number(p[1], entry + ".position[1]"),
                  err.Number(p[2], entry + ".position[2]")};
    if (const auto s = node.find("speed"); s != node.end()) n.speed = err.NonNegative(*s, entry + ".speed");
    nodes.push_back(n);
  }
  return nodes;
}

std::vector<Vec2> ReadSegments(const ContentError& err, const json& list, size_t nodeCount) {
  if (!list.is_array()) err.Fail("segments", "expected a list of node index pairs");
  std::vector<Vec2> pairs;
  pairs.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string entry = "segments[" + std::to_string(i) + "]";
    const json& pair = list[i];
    if (!pair.is_array() || pair.size() != 2) err.Fail(entry, "expected a pair [a, b]");
    const int a = err.Index(pair[0], entry + "[0]", nodeCount);
    const int b = err.Index(pair[1], entry + "[1]", nodeCount);
    if (a == b) err.Fail(entry, "a segment must join two different nodes");
    pairs.push_back({static_cast<float>(a), static_cast<float>(b)});
  }
  return pairs;
}
}  // namespace

NetworkContent ParseNetworkContent(const std::string& text, const std::string& fileName) {
  const ContentError err(fileName);
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(fileName + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
  }
  if (!root.is_object()) err.Fail("(top level)", "expected an object");

  NetworkContent content;
  content.speedGraph = err.Number(err.Member(root, "speedGraph", ""), "speedGraph");
  content.nodes = ReadNodes(err, err.Member(root, "nodes", ""));
  content.segments = ReadSegments(err, err.Member(root, "segments", ""), content.nodes.size());
  content.nodeSize = OptionalPositive(err, root, "nodeSize", content.nodeSize);
  content.segmentWidth = OptionalPositive(err, root, "segmentWidth", content.segmentWidth);
  content.segmentVolumeRadius = OptionalPositive(err, root, "segmentVolumeRadius", content.segmentVolumeRadius);
  content.coinSize = OptionalPositive(err, root, "coinSize", content.coinSize);
  content.probeWidth = OptionalPositive(err, root, "probeWidth", content.probeWidth);
  return content;
}

NetworkContent LoadNetworkContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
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
    volume.body = true;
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
