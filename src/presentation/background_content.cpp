/*
 * Reads the background settings from a JSON file and returns them only when the whole document
 * passes; otherwise it throws a runtime_error that starts with the path. Parsing and unknown keys
 * are checked first, then the helpers check the values one by one.
 */
#include "presentation/background_content.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/text_escape.h"

namespace snipnet {
namespace {
using nlohmann::json;

float Number(const json& doc, const std::string& key, const std::string& path) {
  if (!doc.contains(key)) throw std::runtime_error(path + ": " + key + ": is missing");
  const json& v = doc.at(key);
  // The bound is tested on the double, before the narrowing to float: 1e39 is a fine double but
  // does not fit a float.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 3.4e38)
    throw std::runtime_error(path + ": " + key + ": expected a number within float range");
  return v.get<float>();
}

// A [smallest, largest] pair of non-negative numbers.
Vec2 Range(const json& doc, const std::string& key, const std::string& path) {
  const std::string at = path + ": " + key + ": ";
  if (!doc.contains(key)) throw std::runtime_error(at + "is missing");
  const json& v = doc.at(key);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
      !(std::fabs(v[0].get<double>()) <= 3.4e38) || !(std::fabs(v[1].get<double>()) <= 3.4e38))
    throw std::runtime_error(at + "expected [smallest, largest]");
  const Vec2 r{v[0].get<float>(), v[1].get<float>()};
  // Equal ends are allowed and give a fixed value: [1, 1] passes, while [2, 1] and [-1, 1] throw.
  if (r.x < 0 || r.y < r.x) throw std::runtime_error(at + "expected 0 <= smallest <= largest");
  return r;
}
}  // namespace

BackgroundContent LoadBackgroundContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  json doc;
  try {
    doc = json::parse(text.str());
  } catch (const json::exception& e) {  // a number beyond double range too
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(path + ": expected an object");
  // Runs before the required keys are looked up, so a misspelt "falSpeed" is reported as an
  // unknown setting and not as a missing fallSpeed.
  for (const auto& [key, unused] : doc.items())
    if (key != "randomScale" && key != "randomSpawn" && key != "fallSpeed")
      throw std::runtime_error(EscapeControlCharacters(path + ": " + key + ": unknown setting"));
  BackgroundContent content;
  content.randomScale = Range(doc, "randomScale", path);
  content.randomSpawn = Range(doc, "randomSpawn", path);
  // A zero pause would spawn every frame without end.
  if (content.randomSpawn.y <= 0)
    throw std::runtime_error(path + ": randomSpawn: the longest pause must be above 0");
  content.fallSpeed = Number(doc, "fallSpeed", path);
  // Number accepts zero and negatives, so the sign is checked here.
  if (content.fallSpeed <= 0)
    throw std::runtime_error(path + ": fallSpeed: must be above 0, or shapes never leave");
  return content;
}

}  // namespace snipnet
