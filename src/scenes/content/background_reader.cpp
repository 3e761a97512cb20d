#include "scenes/content/background_reader.h"

#include <cmath>
#include <sstream>

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {

// Shapes enter at the top of the box (half-height 5) plus their largest size
// and leave once 1 below its bottom.
constexpr float kBoxHalfHeight = 5;
constexpr float kLargestShape = 10;       // the box is 10 high
constexpr float kSlowestFall = 0.1f;      // a shape crosses the box within two minutes
constexpr float kFastestFall = 100;       // and is seen for at least a few frames
constexpr float kShortestPause = 0.05f;   // at most 20 shapes a second
constexpr float kLongestPause = 60;
constexpr float kMostShapesAlive = 200;   // drawn behind every frame

// A [smallest, largest] pair within [lo, hi].
Vec2 Range(const ContentEntry& entry, float lo, float hi) {
  const Vec2 r = entry.AsVec2();
  if (r.x < lo || r.y < r.x || r.y > hi) {
    std::ostringstream m;
    m << "expected " << lo << " <= smallest <= largest <= " << hi;
    entry.Fail(m.str());
  }
  return r;
}

}  // namespace

BackgroundContent LoadBackgroundContent(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"randomScale", "randomSpawn", "fallSpeed"});
  BackgroundContent content;
  content.randomScale = Range(top.Member("randomScale"), 0, kLargestShape);
  content.randomSpawn = Range(top.Member("randomSpawn"), kShortestPause, kLongestPause);
  content.fallSpeed = top.Member("fallSpeed").AsFloatIn(kSlowestFall, kFastestFall);
  // Each shape lives as long as its fall takes; a new one comes every pause.
  const float fallSeconds = (2 * kBoxHalfHeight + 1 + content.randomScale.y) / content.fallSpeed;
  const float alive = std::ceil(fallSeconds / content.randomSpawn.x);
  if (alive > kMostShapesAlive) {
    std::ostringstream m;
    m << "with a fall of " << fallSeconds << " s and pauses from " << content.randomSpawn.x << " s, up to "
      << alive << " shapes would be alive at once (at most " << kMostShapesAlive << ")";
    top.Member("randomSpawn").Fail(m.str());
  }
  return content;
}

}  // namespace snipnet
