#pragma once
// Templates of the playfield, built from content/network.json: the node, the
// segment, the coin, the cut probe, and the network root that carries the
// initial nodes and the pair list. The materials come from the theme data, so
// a recolour reaches every clone.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/render.h"

namespace snipnet {

struct NetworkNode {
  Vec3 position{};    // relative to the network root
  float speed = 75;   // base drift speed
};

struct NetworkContent {
  float speedGraph = 75;             // speed source for nodes created by splits
  std::vector<NetworkNode> nodes;    // the initial nodes; index = node index
  std::vector<Vec2> segments;        // node index pairs, as the network stores them
  float nodeSize = 0.4f;             // node diameter, world units
  float segmentWidth = 0.05f;        // drawn thickness of a segment
  float segmentVolumeRadius = 0.05f; // radius of a segment's trigger volume
  float coinSize = 0.45f;            // coin diameter
  float probeWidth = 0.1f;           // width of the cut a swipe makes
};

// Reads and checks a network file. A bad file throws std::runtime_error with
// one message naming the file and the entry.
NetworkContent LoadNetworkContent(const std::string& path);
// The same for text already read; `fileName` is used in the message.
NetworkContent ParseNetworkContent(const std::string& text, const std::string& fileName);

struct PlayfieldMaterials {
  MaterialPtr graph;  // nodes
  MaterialPtr line;   // segments
  MaterialPtr coin;   // coins
};

// A node: Graph and a sphere volume on the node object (so the volume grows
// with the node's scale), a sphere model on a child.
Template MakeNodeTemplate(const NetworkContent& content, MaterialPtr graph);
// A segment, stored inactive until it is first laid: Line and a capsule volume
// 2 long along local y, so it follows the length scale; a thin rod model on a child.
Template MakeSegmentTemplate(const NetworkContent& content, MaterialPtr line);
// A coin: a flat disc whose box volume reaches from its depth into the probe's.
Template MakeCoinTemplate(const NetworkContent& content, MaterialPtr coin);
// The cut probe: tagged "SearchCut", a unit box body, as wide as the cut.
Template MakeProbeTemplate(const NetworkContent& content);
// The network root tagged "Graphs" with Lines, the initial nodes as children
// and the templates it clones from.
Template MakeNetworkTemplate(const NetworkContent& content, const PlayfieldMaterials& materials);

}  // namespace snipnet
