#pragma once
// The starting network as content/network.json describes it: the nodes, the
// segments joining them, and the sizes of node, segment, coin and cut.
#include <string>
#include <vector>

#include "platform/math.h"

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

}  // namespace snipnet
