#include "scenes/content/background_reader.h"

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {

// A [smallest, largest] pair of non-negative numbers.
Vec2 Range(const ContentEntry& entry) {
  const Vec2 r = entry.AsVec2();
  if (r.x < 0 || r.y < r.x) entry.Fail("expected 0 <= smallest <= largest");
  return r;
}

}  // namespace

BackgroundContent LoadBackgroundContent(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"randomScale", "randomSpawn", "fallSpeed"});
  BackgroundContent content;
  content.randomScale = Range(top.Member("randomScale"));
  content.randomSpawn = Range(top.Member("randomSpawn"));
  // A zero pause would spawn every frame without end.
  if (content.randomSpawn.y <= 0) top.Member("randomSpawn").Fail("the longest pause must be above 0");
  content.fallSpeed = top.Member("fallSpeed").AsFloat();
  if (content.fallSpeed <= 0) top.Member("fallSpeed").Fail("must be above 0, or shapes never leave");
  return content;
}

}  // namespace snipnet
