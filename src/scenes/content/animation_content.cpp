/*
 * Turns the animation JSON into controller specs, stopping with an exception at the first faulty
 * entry. Control descends from the file to its controllers, then to their states and poses. A
 * controller's parameters are read before its states, because the conditions of a state refer to
 * them by name and take their type from them.
 */
#include "scenes/content/animation_content.h"

#include <algorithm>
#include <stdexcept>

#include "scenes/content/ui_content.h"

namespace snipnet {
namespace {

// Seconds: up to about three times the slowest shipped tween (0.6 s); a
// longer one keeps the player waiting.
constexpr NumberRow<AnimControllerSpec> kControllerNumbers[] = {
    {"tween", &AnimControllerSpec::tweenSeconds, 0, 2},
};

AnimPoseSpec ParsePose(const ContentEntry& e) {
  e.OnlyKeys({"target", "pos", "alpha", "shown"});
  AnimPoseSpec p;
  p.target = e.Member("target").AsString();
  // A pose places what it moves as the layout does (ui_content.h).
  if (e.Has("pos")) p.position = e.Member("pos").AsVec2In(-kLayoutReach, kLayoutReach);
  if (e.Has("alpha")) p.alpha = e.Member("alpha").AsFloatIn(0, 1);
  if (e.Has("shown")) p.shown = e.Member("shown").AsBool();
  // Tests whether a value was given, not what it is: alpha 0 or shown false is enough for a pose.
  if (!p.position && !p.alpha && !p.shown) e.Fail("a pose needs pos, alpha or shown");
  return p;
}

AnimControllerSpec ParseController(const ContentEntry& e) {
  e.OnlyKeys(KeysOf(kControllerNumbers, {"name", "host", "parameters", "states"}));
  AnimControllerSpec c;
  c.origin = "content file " + e.file() + ": " + e.path();
  c.name = e.Member("name").AsString();
  c.host = e.String("host", "");
  ReadNumbers(e, kControllerNumbers, c);
  const ContentEntry params = e.Member("parameters");
  for (const auto& key : params.Keys()) {
    const ContentEntry v = params.Member(key);
    // The JSON value decides the type: true makes a bool parameter starting at 1, 3 an int one
    // starting at 3. Whatever is not a boolean counts as int here, so a text is then refused by
    // AsInt.
    AnimParameterSpec p{key, !v.value().is_boolean(), 0};
    p.initial = p.isInt ? v.AsInt() : int(v.AsBool());
    c.parameters.push_back(p);
  }
  for (const auto& se : e.Member("states").Items()) {
    se.OnlyKeys({"name", "when", "poses"});
    AnimStateSpec s;
    s.name = se.Member("name").AsString();
    if (auto when = se.OptionalMember("when")) {
      for (const auto& key : when->Keys()) {
        auto param = std::find_if(c.parameters.begin(), c.parameters.end(),
                                  [&](const AnimParameterSpec& p) { return p.name == key; });
        // Fail throws, so param is valid below.
        if (param == c.parameters.end()) when->Member(key).Fail("no parameter called \"" + key + "\"");
        const ContentEntry v = when->Member(key);
        // The value must have the parameter's own type: a bool parameter takes true or false,
        // stored as 1 or 0, and refuses a number.
        s.when.push_back({key, param->isInt ? v.AsInt() : int(v.AsBool())});
      }
    }
    for (const auto& pose : se.Member("poses").Items()) s.poses.push_back(ParsePose(pose));
    c.states.push_back(std::move(s));
  }
  if (c.states.empty()) e.Member("states").Fail("a controller needs at least one state");
  return c;
}

}  // namespace

std::vector<AnimControllerSpec> ParseAnimationContent(const ContentEntry& top) {
  top.OnlyKeys({"controllers"});
  std::vector<AnimControllerSpec> out;
  for (const auto& c : top.Member("controllers").Items()) {
    out.push_back(ParseController(c));
    // The game sets parameters by controller name: a second one of a name would never be reached.
    for (size_t i = 0; i + 1 < out.size(); ++i)
      if (out[i].name == out.back().name) c.Member("name").Fail("a controller called \"" + out.back().name + "\" comes earlier");
  }
  return out;
}

std::vector<AnimControllerSpec> LoadAnimationContent(const std::string& path) {
  // The document needs a name of its own: entries point into it, so it must live until parsing is
  // done. The specs returned hold copies.
  const nlohmann::json doc = ReadJsonFile(path);
  return ParseAnimationContent(ContentEntry(doc, path));
}

}  // namespace snipnet
