/*
 * Makes the templates for nodes, segments, coins, the cut probe and the whole network. Each Make
 * function copies what it needs from the content into a lambda, so a template can run after the
 * content is gone, while materials stay shared by pointer. The network template runs the node
 * template for the starting nodes and also hands the node and segment templates to Lines, whose
 * splits use them to make further ones.
 */
#include "scenes/building/playfield_templates.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/physics.h"
#include "playfield/coin.h"
#include "playfield/graph.h"
#include "playfield/line.h"
#include "playfield/lines.h"
#include "playfield/tags.h"

namespace snipnet {
namespace {

// Half the depth of a coin's volume: from the coin's depth of 10 it reaches
// two units toward the viewer, well into the probe's range (up to 9).
constexpr float kCoinVolumeDepth = 4.0f;
constexpr float kSegmentVolumeLength = 2.0f;  // the rod model's length along local y

}  // namespace

Template MakeNodeTemplate(const NetworkContent& content, MaterialPtr graph) {
  const float size = content.nodeSize;
  return [size, graph](Engine& engine) {
    auto node = engine.NewObject("graph");
    auto& volume = node->Add<TriggerVolume>(VolumeShape::Sphere);
    // Half the node size, so a size of 0.6 gives a radius of 0.3. The volume sits on the unscaled
    // node and only the child model carries the scale, so the size is not applied twice.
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
    // The template gives a segment no placement, so it starts inactive and does not show or
    // collide at the origin.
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
    // The dot is a child of the scaled model, so 0.42 is a share of the coin: at a coin size of
    // 0.5 it is scaled to 0.21.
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
    // The unit box takes its real size from the object's scale: a width of 0.1 gives 0.1 by 1 by
    // 1.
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
    // A split adds 1 to this before giving it to its new node, so from 2 the first added node gets
    // 3.
    lines.speedGraph = content.speedGraph;
    // Pairs of indices into the node list: {0, 2} joins nodes 0 and 2. The loop below must
    // therefore keep the content's order.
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
      // Ownership passes to the root and `made` is empty afterwards, so the node is set up before
      // this line.
      nodes.push_back(&root->AddChild(std::move(made)));
    }
    lines.gameGraphs = std::move(nodes);
    return root;
  };
}

}  // namespace snipnet
