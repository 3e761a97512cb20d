#include "scenes/content/screen_content.h"

#include <optional>

namespace snipnet {
namespace {

// The screen at 16:9 is 10 world units high and 5.625 wide, which the 1080 x
// 1920 layout fills at 192 units per world unit. Below 190 the layout's edge
// controls leave the screen; above 384 it fills less than half of it.
constexpr float kFewestUnitsPerWorldUnit = 190;
constexpr float kMostUnitsPerWorldUnit = 384;

// Shared by canvas and splash; both limits are themselves allowed. At 384 the 1920 layout units
// take 5 of the 10 world units.
float CanvasScale(const ContentEntry& top) {
  return top.Member("layoutUnitsPerWorldUnit").AsFloatIn(kFewestUnitsPerWorldUnit, kMostUnitsPerWorldUnit);
}

// Layout units: a list's cells and rows no larger than a screen, the gaps
// between them at most a tenth of one.
constexpr float kWidestGap = 200;
constexpr int kMostColumns = 8;
constexpr NumberRow<ThemeListSpec, Vec2> kThemeListPairs[] = {
    {"cell", &ThemeListSpec::cell, 20, kScreenHeight, true},
    {"spacing", &ThemeListSpec::spacing, 0, kWidestGap},
};
constexpr NumberRow<ThemeListSpec> kThemeListNumbers[] = {
    {"padding", &ThemeListSpec::padding, 0, kWidestGap},
};
constexpr NumberRow<BoardListSpec> kBoardListNumbers[] = {
    {"rowHeight", &BoardListSpec::rowHeight, 20, 400, true},
    {"spacing", &BoardListSpec::spacing, 0, kWidestGap},
    {"padding", &BoardListSpec::padding, 0, kWidestGap},
};

ThemeListSpec ParseThemeList(const ContentEntry& e) {
  e.OnlyKeys(KeysOf(kThemeListNumbers, KeysOf(kThemeListPairs, {"frame", "content", "columns", "item", "themeLabel"})));
  ThemeListSpec t;
  t.origin = "content file " + e.file() + ": " + e.path();
  t.frame = e.Member("frame").AsString();
  t.content = e.Member("content").AsString();
  t.columns = e.Member("columns").AsInt();
  if (t.columns < 1 || t.columns > kMostColumns)
    e.Member("columns").Fail("must be 1 to " + std::to_string(kMostColumns));
  ReadNumbers(e, kThemeListPairs, t);
  ReadNumbers(e, kThemeListNumbers, t);
  t.item = ParseUiElement(e.Member("item"));
  t.themeLabel = e.String("themeLabel", "");
  return t;
}

// The board shows its top 50 and up to 11 lines around the player.
constexpr int kFewestBoardRows = 61, kMostBoardRows = 200;

BoardListSpec ParseBoardList(const ContentEntry& e) {
  e.OnlyKeys(KeysOf(kBoardListNumbers, {"frame", "content", "rows", "item"}));
  BoardListSpec b;
  b.origin = "content file " + e.file() + ": " + e.path();
  b.frame = e.Member("frame").AsString();
  b.content = e.Member("content").AsString();
  b.rows = e.Member("rows").AsInt();
  if (b.rows < kFewestBoardRows || b.rows > kMostBoardRows)
    e.Member("rows").Fail("must be " + std::to_string(kFewestBoardRows) + " to " + std::to_string(kMostBoardRows));
  ReadNumbers(e, kBoardListNumbers, b);
  b.item = ParseUiElement(e.Member("item"));
  return b;
}

}  // namespace

ScreenContent LoadScreenContent(const std::string& uiDir) {
  const std::string canvasPath = uiDir + "/canvas.json";
  const nlohmann::json canvasDoc = ReadJsonFile(canvasPath);
  const ContentEntry top(canvasDoc, canvasPath);
  top.OnlyKeys({"layoutUnitsPerWorldUnit", "screens"});
  ScreenContent out;
  out.layoutUnitsPerWorldUnit = CanvasScale(top);
  std::optional<std::string> listFile, boardFile;
  for (const auto& screen : top.Member("screens").Items()) {
    const std::string name = screen.AsString();
    // A file beside canvas.json: an empty name or a path would read the folder or another place.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
      screen.Fail("expected the name of a file in the same folder");
    const std::string path = uiDir + "/" + name;
    const nlohmann::json doc = ReadJsonFile(path);
    const ContentEntry s(doc, path);
    s.OnlyKeys({"elements", "themeList", "boardList", "note"});
    for (auto& e : ParseUiElements(s.Member("elements"))) out.elements.push_back(std::move(e));
    if (auto list = s.OptionalMember("themeList")) {
      if (listFile) list->Fail("the theme list is already described in " + *listFile);
      out.themeList = ParseThemeList(*list);
      listFile = path;
    }
    if (auto list = s.OptionalMember("boardList")) {
      if (boardFile) list->Fail("the board's rows are already described in " + *boardFile);
      out.boardList = ParseBoardList(*list);
      boardFile = path;
    }
  }
  if (!listFile) top.Member("screens").Fail("no screen describes the market's themeList");
  if (!boardFile) top.Member("screens").Fail("no screen describes the board screen's boardList");
  return out;
}

// The splash has no theme list, so a "themeList" key here is refused as unknown.
SplashContent LoadSplashContent(const std::string& path) {
  const nlohmann::json doc = ReadJsonFile(path);
  const ContentEntry top(doc, path);
  top.OnlyKeys({"background", "layoutUnitsPerWorldUnit", "elements"});
  SplashContent out;
  out.background = top.Member("background").AsColor();
  out.layoutUnitsPerWorldUnit = CanvasScale(top);
  out.elements = ParseUiElements(top.Member("elements"));
  return out;
}

}  // namespace snipnet
