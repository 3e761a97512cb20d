/*
 * Reads the game scene's settings from one JSON object; all but advertGameId are required, so the
 * file's values replace the struct's defaults.
 */
#include "scenes/content/scene_settings.h"

#include "scenes/content/content_reader.h"

namespace snipnet {

SceneSettings LoadSceneSettings(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"storePage", "advertGameId", "cutLineWidth", "errorColor"});
  SceneSettings s;
  s.storePage = top.Member("storePage").AsString();
  // Searching backwards from position 0 can match only at the very start.
  if (s.storePage.rfind("https://", 0) != 0) top.Member("storePage").Fail("expected an https:// address");
  s.advertGameId = top.String("advertGameId", "");
  s.cutLineWidth = top.Member("cutLineWidth").AsFloat();
  if (s.cutLineWidth <= 0) top.Member("cutLineWidth").Fail("must be positive");
  s.errorColor = top.Member("errorColor").AsColor();
  return s;
}

}  // namespace snipnet
