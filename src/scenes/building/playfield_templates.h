#pragma once
// Templates of the playfield, built from content/network.json: the node, the
// segment, the coin, the cut probe, and the network root that carries the
// initial nodes and the pair list. The materials come from the theme data, so
// a recolour reaches every clone.
#include "platform/object.h"
#include "platform/render.h"
#include "scenes/content/network_content.h"

namespace snipnet {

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
