#include "scenes/content/scene_settings.h"

#include "scenes/content/content_reader.h"

namespace snipnet {
namespace {

// World units: the cut line from a fifth to three times the shipped width,
// drawn like the segments it cuts.
constexpr NumberRow<SceneSettings> kNumbers[] = {
    {"cutLineWidth", &SceneSettings::cutLineWidth, 0.01f, 0.15f, true},
};

}  // namespace

SceneSettings LoadSceneSettings(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys(KeysOf(kNumbers, {"storePage", "advertGameId", "errorColor"}));
  SceneSettings s;
  s.storePage = top.Member("storePage").AsString();
  if (s.storePage.rfind("https://", 0) != 0) top.Member("storePage").Fail("expected an https:// address");
  s.advertGameId = top.String("advertGameId", "");
  ReadNumbers(top, kNumbers, s);
  s.errorColor = top.Member("errorColor").AsColor();
  return s;
}

}  // namespace snipnet
