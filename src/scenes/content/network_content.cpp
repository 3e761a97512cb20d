#include "scenes/content/network_content.h"

#include <stdexcept>

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {

// A network any bigger would not be a starting network; it only slows start-up.
constexpr size_t kMostStartNodes = 256;
// Half-extents of the box the nodes move in, (5 x aspect, 5, 9), at the
// tallest screen shape the game is laid out for (9:20): a node starts inside
// the box on every screen.
constexpr float kBoxHalfExtents[3] = {5.0f * 9.0f / 20.0f, 5, 9};

// A node of speed s moves 0.02 s world units a second: at the fastest it
// crosses the screen's height (10 units) in 2 s, which is still to be seen
// and cut; 0 keeps it still.
constexpr float kFastestNode = 250;
// A node or coin wider than a quarter of the narrowest screen (4.5 units)
// leaves no room to cut between them.
constexpr float kWidestNode = 2 * kBoxHalfExtents[0] / 4;

// World units, from about a quarter to three times the shipped sizes.
constexpr NumberRow<NetworkContent> kNumbers[] = {
    {"speedGraph", &NetworkContent::speedGraph, 0, kFastestNode, true},
    {"nodeSize", &NetworkContent::nodeSize, 0.1f, kWidestNode},
    {"segmentWidth", &NetworkContent::segmentWidth, 0.01f, 0.15f},
    {"segmentVolumeRadius", &NetworkContent::segmentVolumeRadius, 0.01f, 0.15f},
    {"coinSize", &NetworkContent::coinSize, 0.1f, kWidestNode},
    {"probeWidth", &NetworkContent::probeWidth, 0.025f, 0.3f},
};
constexpr NumberRow<NetworkNode> kNodeNumbers[] = {
    {"speed", &NetworkNode::speed, 0, kFastestNode},
};

std::vector<NetworkNode> ReadNodes(const ContentEntry& list) {
  const auto items = list.Items(kMostStartNodes);
  if (items.empty()) list.Fail("expected a non-empty list of nodes");
  std::vector<NetworkNode> nodes;
  nodes.reserve(items.size());
  for (const ContentEntry& node : items) {
    node.OnlyKeys(KeysOf(kNodeNumbers, {"position"}));
    const ContentEntry p = node.Member("position");
    const auto xyz = p.Items();
    if (xyz.size() != 3) p.Fail("expected [x, y, z]");
    NetworkNode n;
    float at[3];
    for (size_t i = 0; i < 3; ++i) at[i] = xyz[i].AsFloatIn(-kBoxHalfExtents[i], kBoxHalfExtents[i]);
    n.position = {at[0], at[1], at[2]};
    ReadNumbers(node, kNodeNumbers, n);
    nodes.push_back(n);
  }
  return nodes;
}

int NodeIndex(const ContentEntry& e, size_t nodeCount) {
  // Looks at the JSON type first, so that 2.0, which the parser stores as a float, is refused as
  // an index.
  if (!e.value().is_number_integer()) e.Fail("expected a whole node index");
  const int v = e.AsInt();
  // With 3 nodes, 0 to 2 pass and 3 fails. The sign is tested before the cast to an unsigned type.
  if (v < 0 || static_cast<size_t>(v) >= nodeCount)
    e.Fail("node index " + std::to_string(v) + " is not one of the " + std::to_string(nodeCount) + " nodes");
  return v;
}

std::vector<Vec2> ReadSegments(const ContentEntry& list, size_t nodeCount) {
  // Allows four segments per possible node, 256 x 4 = 1024.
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
    // The indexes are at most 255, so a float holds them exactly.
    pairs.push_back({static_cast<float>(a), static_cast<float>(b)});
  }
  return pairs;
}
}  // namespace

NetworkContent ParseNetworkContent(const std::string& text, const std::string& fileName) {
  const nlohmann::json root = ParseJsonText(text, fileName);
  const ContentEntry top(root, fileName);
  top.OnlyKeys(KeysOf(kNumbers, {"nodes", "segments"}));
  NetworkContent content;
  ReadNumbers(top, kNumbers, content);
  content.nodes = ReadNodes(top.Member("nodes"));
  content.segments = ReadSegments(top.Member("segments"), content.nodes.size());
  return content;
}

NetworkContent LoadNetworkContent(const std::string& path) {
  return ParseNetworkContent(ReadContentText(path), path);
}

}  // namespace snipnet
